// The browser's reduced-motion preference is the motion setting's default:
// a player who asked the system for less motion finds the motion switch
// off before touching it, and one who did not finds it on.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { DESKTOP, ZorblyBrowser } from './ZorblyBrowser.mjs';

let browser;
before(async () => { browser = await ZorblyBrowser.launch(); });
after(async () => { await browser?.close(); });

for (const { preference, switchOn } of [
  { preference: 'reduce', switchOn: 'false' },
  { preference: 'no-preference', switchOn: 'true' },
]) {
  test(`prefers-reduced-motion: ${preference} sets the motion switch ${switchOn === 'true' ? 'on' : 'off'}`, async () => {
    const zorbly = await browser.open(DESKTOP, {
      prepare: (page) => page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: preference }]),
    });
    await zorbly.firstTitle();
    await zorbly.tap('TitleWindow.OnSettings');
    await zorbly.until('active.TitleWindow.motionToggle', 'true', 5);
    assert.equal(await zorbly.field('on.TitleWindow.motionToggle'), switchOn);
    assert.equal(await zorbly.field('prefs.ReducedMotion'), 'none');
    await zorbly.close();
  });
}
