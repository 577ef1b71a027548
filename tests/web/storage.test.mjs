// What the player keeps lives in the browser: a best score and the sound
// toggles are still there after a reload. Where the browser refuses
// storage the player is told, and the game still plays.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PHONE_COARSE, ZorblyBrowser } from './ZorblyBrowser.mjs';
import { Shots } from './Shots.mjs';

let browser;
before(async () => { browser = await ZorblyBrowser.launch(); });
after(async () => { await browser?.close(); });

const GAME = `area Village
difficulty Easy
start
until state == Playing 10
autoplay on
until score >= 20 120
autoplay off
until state == GameOver 60
until window == GameOverWindow 5
`;

test('a best score and the toggles survive a reload', async () => {
  const zorbly = await browser.open(PHONE_COARSE);
  await zorbly.firstTitle();
  const { code, report } = await zorbly.script(GAME);
  assert.equal(code, 0, report);
  const best = await zorbly.field('prefs.bestScoreVillageEasy');
  assert.ok(Number(best) >= 20, `best score ${best}`);
  await zorbly.window('GameOverWindow', 30);
  await zorbly.tap('GameOverWindow.OnHome');
  await zorbly.window('TitleWindow', 60);
  const music = await zorbly.field('prefs.MusicState');
  const effects = await zorbly.field('prefs.SoundEffectsState');
  await zorbly.tap('TitleWindow.OnSettings');
  await zorbly.until('active.TitleWindow.musicToggle', 'true', 5);
  await zorbly.tap('TitleWindow.musicToggle');
  await zorbly.tap('TitleWindow.soundToggle');
  const toggledMusic = await zorbly.until('prefs.MusicState', (value) => value !== music, 5);
  const toggledEffects = await zorbly.until('prefs.SoundEffectsState', (value) => value !== effects, 5);
  // The copy to the browser's storage runs after the frame that saved.
  await zorbly.page.waitForFunction((n) => zorblyPage.flushes >= n, { timeout: 10000 }, 1);
  await zorbly.page.waitForFunction(() => !zorblyPage.flushing(), { timeout: 10000 });

  await zorbly.reload();
  await zorbly.window('TitleWindow', 30);
  assert.equal(await zorbly.field('prefs.bestScoreVillageEasy'), best);
  assert.equal(await zorbly.field('prefs.MusicState'), toggledMusic);
  assert.equal(await zorbly.field('prefs.SoundEffectsState'), toggledEffects);
  await zorbly.close();
});

test('refused storage is told to the player, and the game plays on', async () => {
  const zorbly = await browser.open(PHONE_COARSE, {
    prepare: (page) => page.evaluateOnNewDocument(() => {
      Object.defineProperty(globalThis, 'indexedDB', { get() { throw new Error('storage is off in this window'); } });
    }),
  });
  const notice = await zorbly.page.$eval('#notice', (element) => (element.hidden ? '' : element.textContent));
  assert.match(notice, /cannot be kept/);
  await Shots.take(zorbly, 'phone-storage-refused');
  await zorbly.firstTitle();
  await zorbly.tap('TitleWindow.OnPlay');
  await zorbly.window('AreaSelectionWindow');
  await zorbly.close();
});
