// A new player's visit, as a player makes it: from opening the page to the
// title, through the menus to a game, its game over window with the
// capture, a game again and home, by touch on a phone and by mouse and keys
// on a desktop.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { DESKTOP, PHONE, ZorblyBrowser } from './ZorblyBrowser.mjs';
import { Shots } from './Shots.mjs';

let browser;
before(async () => { browser = await ZorblyBrowser.launch(); });
after(async () => { await browser?.close(); });

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// The capture of the game just lost, as the game over window shows it.
async function expectCapture(zorbly) {
  const path = await zorbly.until('screenshotPath', (value) => value && value !== 'none', 10);
  const file = await zorbly.readFile(path);
  assert.ok(file.subarray(0, 8).equals(PNG_SIGNATURE), `${path} is not a PNG`);
  assert.equal(await zorbly.field('window'), 'GameOverWindow');
}

async function closeAdvertIfShown(zorbly, close) {
  if ((await zorbly.until('overlay', (value) => value === 'Advert' || value === 'None', 5)) === 'Advert') {
    await close();
    await zorbly.until('overlay', 'None', 10);
  }
}

test('on a phone, by touch: title, menus, a game to its end, again, home', async () => {
  const zorbly = await browser.open(PHONE);
  await zorbly.firstTitle();
  await Shots.take(zorbly, 'phone-title');

  await zorbly.tap('TitleWindow.OnPlay');
  await zorbly.window('AreaSelectionWindow');
  await zorbly.tap('AreaSelectionWindow.OnArea', '1');
  await zorbly.window('LevelSelectionWindow');
  assert.equal(await zorbly.field('selectedArea'), 'Village');
  await zorbly.tap('LevelSelectionWindow.OnLevel', '0');
  await zorbly.until('state', 'Playing', 60);
  await zorbly.until('panels', 'HUDPanel,ControlsPanel', 10);
  await zorbly.tap('ControlsPanel.OnArrow', '2');
  await zorbly.until('direction', 'Right', 5);
  await Shots.take(zorbly, 'phone-playing');

  await zorbly.until('state', 'GameOver', 120);
  await zorbly.window('GameOverWindow', 30);
  await expectCapture(zorbly);
  await Shots.take(zorbly, 'phone-game-over');

  await zorbly.tap('GameOverWindow.OnRestart');
  await zorbly.until('state', 'Playing', 60);
  assert.equal(await zorbly.field('prefs.PLAYS_COUNT'), '2');
  await zorbly.until('state', 'GameOver', 120);
  await zorbly.until('window', 'GameOverWindow', 30);
  await closeAdvertIfShown(zorbly, () => zorbly.tap('Advert.Close'));
  await zorbly.window('GameOverWindow', 30);
  await zorbly.tap('GameOverWindow.OnHome');
  await zorbly.window('TitleWindow', 60);
  assert.equal(await zorbly.field('state'), 'MainMenu');
  await zorbly.close();
});

test('on a desktop, by mouse and keys: a game steered and paused by keys, home by Escape', async () => {
  const zorbly = await browser.open(DESKTOP);
  await zorbly.firstTitle();
  await zorbly.tap('TitleWindow.OnPlay');
  await zorbly.window('AreaSelectionWindow');
  await zorbly.tap('AreaSelectionWindow.OnArea', '2');
  await zorbly.window('LevelSelectionWindow');
  await zorbly.tap('LevelSelectionWindow.OnLevel', '1');
  await zorbly.until('state', 'Playing', 60);
  await zorbly.until('inputBlocked', 'false', 10);
  // A quarter turn at once, before the snake meets what lies ahead.
  const across = ['Up', 'Down'].includes(await zorbly.field('direction')) ? 'Left' : 'Up';
  await zorbly.key(`Arrow${across}`);
  await zorbly.until('direction', across, 5);
  await zorbly.key('KeyP');
  await zorbly.until('state', 'Paused', 5);
  await Shots.take(zorbly, 'desktop-paused');
  await zorbly.key('KeyP');
  await zorbly.until('state', 'Playing', 5);
  assert.equal(await zorbly.field('selectedArea'), 'Egypt');
  assert.equal(await zorbly.field('selectedDifficulty'), 'Medium');

  await zorbly.until('state', 'GameOver', 120);
  await zorbly.window('GameOverWindow', 30);
  await expectCapture(zorbly);
  await Shots.take(zorbly, 'desktop-game-over');
  await zorbly.key('Enter');
  await zorbly.until('state', 'Playing', 60);
  await zorbly.until('state', 'GameOver', 120);
  await zorbly.until('window', 'GameOverWindow', 30);
  await closeAdvertIfShown(zorbly, () => zorbly.key('Escape'));
  await zorbly.window('GameOverWindow', 30);
  await zorbly.key('Escape');
  await zorbly.window('TitleWindow', 60);
  await zorbly.close();
});
