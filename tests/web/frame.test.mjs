// The same scripted frame drawn by the page in WebGL 2 and by the desktop's
// offscreen window looks the same, within a small tolerance for the two
// rasterisers' rounding.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { DESKTOP_WINDOW, ZorblyBrowser } from './ZorblyBrowser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const desktop = path.join(process.env.ZORBLY_BUILD_DIR || path.join(root, 'build'), 'zorbly');

let browser;
before(async () => { browser = await ZorblyBrowser.launch(); });
after(async () => { await browser?.close(); });

const scene = (file) => `until window == TitleWindow 5
area Village
difficulty Easy
start
until state == Playing 10
until panels == HUDPanel,ControlsPanel 2
frames 30
screenshot ${file}
`;

// How far two PNGs of one size are apart: the share of pixels whose colour
// differs by more than `threshold` in some channel, and the mean difference.
async function difference(page, a, b, threshold) {
  return page.evaluate(async (pngA, pngB, limit) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await pixels(pngA), await pixels(pngB)];
    if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} and ${y.width}x${y.height}` };
    let off = 0;
    let total = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        total += d;
        most = Math.max(most, d);
      }
      if (most > limit) ++off;
    }
    const count = x.data.length / 4;
    return { off: off / count, mean: total / (count * 3) };
  }, a.toString('base64'), b.toString('base64'), threshold);
}

test("a scripted frame matches the desktop's offscreen one", async (t) => {
  assert.ok(fs.existsSync(desktop), `the desktop build's ${desktop} is needed (scripts/build.sh makes it)`);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zorbly-frame-'));
  const script = path.join(scratch, 'frame.scn');
  const desktopShot = path.join(scratch, 'desktop.png');
  fs.writeFileSync(script, scene(desktopShot));
  execFileSync(desktop, ['--offscreen', '--seed', '5', '--window', '540x960', '--script', script], {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe',
  });

  const zorbly = await browser.open(DESKTOP_WINDOW, { query: 'seed=5&scripted' });
  const { code, report } = await zorbly.script(scene('/tmp/board.png'));
  assert.equal(code, 0, report);
  const web = await zorbly.readFile('/tmp/board.png');
  fs.writeFileSync(path.join(scratch, 'web.png'), web);

  const apart = await difference(zorbly.page, fs.readFileSync(desktopShot), web, 24);
  assert.equal(apart.size, undefined, `the two frames differ in size: ${apart.size}`);
  t.diagnostic(`${(apart.off * 100).toFixed(3)} % of the pixels differ; mean difference ${apart.mean.toFixed(3)}`);
  assert.ok(apart.off < 0.01 && apart.mean < 2,
    `${(apart.off * 100).toFixed(2)} % of the pixels differ (mean ${apart.mean.toFixed(2)}); both in ${scratch}`);
  fs.rmSync(scratch, { recursive: true, force: true });
  await zorbly.close();
});
