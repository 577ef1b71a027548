// The scenario scripts that the desktop runs headless pass on the page too,
// frame by frame in the real browser with real drawing; the ones made to
// fail still fail. Scripts that ask the desktop's own services (recorded
// links, mail and files) are the desktop's alone.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { DESKTOP_WINDOW, ZorblyBrowser } from './ZorblyBrowser.mjs';

const folder = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../scenarios');
const DESKTOP_ONLY = new Set(['service', 'capture']);

function usesDesktopOnly(text) {
  return text.split('\n').some((line) => DESKTOP_ONLY.has(line.trim().split(/\s+/)[0]));
}

let browser;
before(async () => { browser = await ZorblyBrowser.launch(); });
after(async () => { await browser?.close(); });

for (const name of fs.readdirSync(folder).sort()) {
  const text = fs.readFileSync(path.join(folder, name), 'utf8');
  const mustFail = name.endsWith('.scn.fail');
  if (!mustFail && !name.endsWith('.scn')) continue;
  test(name, { skip: usesDesktopOnly(text) && 'asks the desktop services' }, async () => {
    const zorbly = await browser.open(DESKTOP_WINDOW, { query: 'seed=1&scripted' });
    const { code, report } = await zorbly.script(text);
    await zorbly.close();
    if (mustFail) assert.equal(code, 1, `${name} was made to fail, but passed:\n${report}`);
    else assert.equal(code, 0, report);
  });
}
