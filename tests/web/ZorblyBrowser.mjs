// The installed Chromium, headless with software WebGL 2, driven through
// the DevTools protocol, and the web build served beside it. Each browser
// has a fresh profile of its own, so nothing saved leaks between runs.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

import { WebServer } from './WebServer.mjs';
import { ZorblyPage } from './ZorblyPage.mjs';

// The page sizes the tests play on: a phone held upright, touched, and a
// desktop window with mouse and keys.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The same phone's page at one pixel a CSS pixel, for tests of what a
// touch does, which need no sharp drawing and go faster in software GL.
export const PHONE_COARSE = { ...PHONE, deviceScaleFactor: 1 };
export const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
// The desktop's own offscreen window, for comparing frames pixel for pixel.
export const DESKTOP_WINDOW = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

// The driver that scripts/web-test.sh installs in the build folder.
const driver = process.env.ZORBLY_WEB_DRIVER || path.join(WebServer.buildDir(), 'test-driver');
const puppeteer = createRequire(path.join(driver, 'package.json'))('puppeteer-core');

export class ZorblyBrowser {
  static executable() {
    return process.env.ZORBLY_CHROMIUM || '/usr/bin/chromium';
  }

  // `webgl: false` starts a browser with WebGL switched off.
  static async launch({ webgl = true } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorbly-chromium-'));
    const args = [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // Animation frames keep coming to a page nobody looks at.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--autoplay-policy=no-user-gesture-required',
    ];
    if (!webgl) args.push('--disable-webgl', '--disable-3d-apis');
    // Chromium refuses to run as root inside its own sandbox.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const server = await WebServer.start();
    try {
      const browser = await puppeteer.launch({
        executablePath: ZorblyBrowser.executable(), headless: true, args, userDataDir: profile,
        protocolTimeout: 600000,
      });
      return new ZorblyBrowser(browser, server, profile);
    } catch (error) {
      server.stop();
      throw error;
    }
  }

  constructor(browser, server, profile) {
    this.browser = browser;
    this.server = server;
    this.profile = profile;
  }

  // A page of the game on `device` (PHONE, DESKTOP), in a fresh browser
  // context unless `context` is given (one context shares its saved data);
  // `prepare` gets the page before it loads.
  async open(device, { query = 'seed=5', context = null, waitForGame = true, prepare = null } = {}) {
    const owner = context || (await this.browser.createBrowserContext());
    const page = await owner.newPage();
    await page.emulate({
      viewport: device,
      userAgent: device.isMobile
        ? 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36'
        : await this.browser.userAgent(),
    });
    const zorbly = new ZorblyPage(page, owner, device);
    if (prepare) await prepare(page);
    await page.goto(`${this.server.url}?${query}`);
    if (waitForGame) await zorbly.waitForGame();
    return zorbly;
  }

  async close() {
    await this.browser.close();
    this.server.stop();
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}
