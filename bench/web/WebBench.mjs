// Measures the web build in the installed Chromium (software WebGL 2, as in
// CI): the time from opening the page to the title window, a played frame
// and a whole frame against a plain WebGL 2 clear of a canvas of the same
// size, and the browser's processor time on the title, while playing and
// paused. Prints one line per figure. Run by scripts/web-bench.sh.
import fs from 'node:fs';

import { DESKTOP_WINDOW, PHONE, ZorblyBrowser } from '../../tests/web/ZorblyBrowser.mjs';

const FRAMES = 90;
const RUNS = Number(process.env.ZORBLY_BENCH_RUNS || 3);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Seconds of processor time the browser's processes have used so far.
function browserSeconds(pid) {
  const ticks = 100;
  let total = 0;
  const children = (id) => {
    try {
      return fs.readFileSync(`/proc/${id}/task/${id}/children`, 'utf8').trim().split(/\s+/).filter(Boolean);
    } catch {
      return [];
    }
  };
  const walk = (id) => {
    try {
      const fields = fs.readFileSync(`/proc/${id}/stat`, 'utf8').split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {
      return;
    }
    for (const child of children(id)) walk(child);
  };
  walk(pid);
  return total;
}

async function cpuShare(browser, seconds) {
  const pid = browser.browser.process().pid;
  const before = browserSeconds(pid);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  return (browserSeconds(pid) - before) / seconds;
}

async function timeToTitle(browser) {
  const times = [];
  for (let run = 0; run < RUNS; ++run) {
    const zorbly = await browser.open(PHONE, { waitForGame: false });
    const at = await zorbly.page.evaluate(() => new Promise((resolve) => {
      const look = () => {
        if (globalThis.zorblyPage && zorblyPage.started && zorblyPage.field('window') === 'TitleWindow') resolve(performance.now());
        else requestAnimationFrame(look);
      };
      look();
    }));
    times.push(at);
    await zorbly.close();
  }
  return median(times);
}

// Milliseconds a frame takes, each finished to its pixels: the game's
// frames one by one through the scenario runner (`whole` drawing each
// whole), or a plain clear of a canvas of the same drawing size.
async function frameCost(zorbly, kind) {
  return zorbly.page.evaluate((what, count) => {
    const finish = (gl) => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
    const game = document.getElementById('canvas');
    let gl;
    let frame;
    if (what === 'plain') {
      const plain = document.createElement('canvas');
      plain.width = game.width;
      plain.height = game.height;
      gl = plain.getContext('webgl2', { alpha: false, antialias: false, preserveDrawingBuffer: true });
      frame = () => { gl.clearColor(Math.random(), 0.3, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT); };
    } else {
      gl = GL.currentContext.GLctx;
      frame = () => {
        if (what === 'whole') window.dispatchEvent(new Event('resize'));
        zorblyPage.script('frames 1');
      };
    }
    for (let i = 0; i < 10; ++i) { frame(); finish(gl); }
    const start = performance.now();
    for (let i = 0; i < count; ++i) { frame(); finish(gl); }
    return (performance.now() - start) / count;
  }, kind, FRAMES);
}

const browser = await ZorblyBrowser.launch();
try {
  console.log(`time to title (phone page, median of ${RUNS}): ${(await timeToTitle(browser)).toFixed(0)} ms`);

  const scripted = await browser.open(DESKTOP_WINDOW, { query: 'seed=3&scripted' });
  const { code, report } = await scripted.script(
    'until window == TitleWindow 5\narea Village\ndifficulty Easy\nstart\nuntil state == Playing 10\nautoplay on\nframes 60\n');
  if (code !== 0) throw new Error(report);
  const plain = await frameCost(scripted, 'plain');
  const played = await frameCost(scripted, 'played');
  const whole = await frameCost(scripted, 'whole');
  console.log(`plain WebGL 2 clear, ${DESKTOP_WINDOW.width}x${DESKTOP_WINDOW.height}: ${plain.toFixed(2)} ms`);
  console.log(`played frame: ${played.toFixed(2)} ms, ${(played / plain).toFixed(2)}x the clear`);
  console.log(`whole frame: ${whole.toFixed(2)} ms, ${(whole / plain).toFixed(2)}x the clear`);
  await scripted.close();

  const live = await browser.open(PHONE);
  await live.window('TitleWindow', 30);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  console.log(`browser processor on the title: ${(100 * (await cpuShare(browser, 4))).toFixed(0)} % of a core`);
  await live.script('area Village\ndifficulty Easy\nstart\nuntil state == Playing 10\n');
  console.log(`browser processor while playing: ${(100 * (await cpuShare(browser, 2))).toFixed(0)} % of a core`);
  await live.script('pause\n');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  console.log(`browser processor while paused: ${(100 * (await cpuShare(browser, 4))).toFixed(0)} % of a core`);
  await live.close();
} finally {
  await browser.close();
}
