// On a touch screen the snake turns by a swipe on the board as well as by
// a tap on each arrow button; a short touch on the board turns nothing.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PHONE_COARSE, ZorblyBrowser } from './ZorblyBrowser.mjs';

let browser;
before(async () => { browser = await ZorblyBrowser.launch(); });
after(async () => { await browser?.close(); });

// Each direction with its arrow button and a stroke that way, clockwise.
const CLOCKWISE = [['Up', 1, 0, -120], ['Right', 2, 120, 0], ['Down', 3, 0, 120], ['Left', 0, -120, 0]];

// Four turns the snake can make from `direction`, a quarter turn each,
// never straight back.
function turnsFrom(direction) {
  const at = CLOCKWISE.findIndex(([name]) => name === direction);
  assert.ok(at >= 0, `the snake heads '${direction}'`);
  return [1, 2, 3, 4].map((step) => CLOCKWISE[(at + step) % 4]);
}

// A game on the easiest board, started the way a scenario starts one.
async function playing(zorbly) {
  const { code, report } = await zorbly.script('area Village\ndifficulty Easy\nstart\nuntil state == Playing 10\n');
  assert.equal(code, 0, report);
  await zorbly.until('panels', 'HUDPanel,ControlsPanel', 10);
}

test('a swipe on the board steers the way it moved', async () => {
  const zorbly = await browser.open(PHONE_COARSE);
  await zorbly.firstTitle();
  await playing(zorbly);
  const heading = await zorbly.field('direction');
  await zorbly.swipe(8, 4);
  assert.equal(await zorbly.field('direction'), heading, 'a short touch is no swipe');
  for (const [direction, , dx, dy] of turnsFrom(heading)) {
    await zorbly.swipe(dx, dy);
    await zorbly.until('direction', direction, 5);
  }
  await zorbly.close();
});

test('a tap on each arrow steers', async () => {
  const zorbly = await browser.open(PHONE_COARSE);
  await zorbly.firstTitle();
  await playing(zorbly);
  for (const [direction, arrow] of turnsFrom(await zorbly.field('direction'))) {
    await zorbly.tap('ControlsPanel.OnArrow', String(arrow));
    await zorbly.until('direction', direction, 5);
  }
  await zorbly.close();
});
