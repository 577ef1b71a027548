// A browser without WebGL 2 gets a message that says what is missing, not
// an empty page.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PHONE, ZorblyBrowser } from './ZorblyBrowser.mjs';
import { Shots } from './Shots.mjs';

let browser;
before(async () => { browser = await ZorblyBrowser.launch({ webgl: false }); });
after(async () => { await browser?.close(); });

test('with WebGL switched off the page says it needs WebGL 2', async () => {
  const zorbly = await browser.open(PHONE, { waitForGame: false });
  await zorbly.page.waitForSelector('#message:not([hidden])', { timeout: 30000 });
  const text = await zorbly.page.$eval('#message-text', (element) => element.textContent);
  assert.match(text, /needs WebGL 2/);
  assert.equal(await zorbly.page.$eval('#loading', (element) => element.hidden), true);
  await Shots.take(zorbly, 'phone-no-webgl');
  await zorbly.close();
});
