// One page of the game as a test plays it: real touches, clicks and keys
// through the browser's input, and the scenario runner's fields and scripts
// through the page, so the same names as in tests/scenarios/ are read.
export class ZorblyPage {
  constructor(page, context, device) {
    this.page = page;
    this.context = context;
    this.device = device;
    this.console = [];
    page.on('console', (message) => this.console.push(message.text()));
    page.on('pageerror', (error) => this.console.push(`page error: ${error.message}`));
  }

  // Waits until the program runs and its first window is up.
  async waitForGame(seconds = 60) {
    await this.page.waitForFunction(() => globalThis.zorblyPage && zorblyPage.started, {
      timeout: seconds * 1000, polling: 100,
    });
  }

  async field(name) {
    return this.page.evaluate((n) => zorblyPage.field(n), name);
  }

  // Waits until `check` holds for the field's value; fails naming the field,
  // what it was last and what the page logged.
  async until(name, check, seconds = 30) {
    const test = typeof check === 'function' ? check : (value) => value === String(check);
    const end = Date.now() + seconds * 1000;
    let value;
    for (;;) {
      value = await this.field(name);
      if (test(value)) return value;
      if (Date.now() > end) {
        throw new Error(`${name} was still '${value}' after ${seconds} s; the page logged:\n${this.console.join('\n')}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // Waits for a window to be up and to take taps.
  async window(name, seconds = 30) {
    await this.until('window', name, seconds);
    await this.until('inputBlocked', 'false', seconds);
  }

  // A first visit's title: the game asks once whether to sign in, and the
  // visit turns it down.
  async firstTitle(seconds = 30) {
    await this.window('TitleWindow', seconds);
    await this.until('overlay', 'SignInPrompt', 10);
    await this.tap('SignInPrompt.NotNow');
    await this.until('overlay', 'None', 10);
  }

  // The middle of a shown button ("TitleWindow.OnPlay", an argument) in CSS pixels.
  async locate(target, argument = '') {
    const answer = await this.page.evaluate((t, a) => zorblyPage.locate(t, a), target, argument);
    const match = /^(-?[\d.]+) (-?[\d.]+)$/.exec(answer);
    if (!match) throw new Error(`cannot tap ${target} ${argument}: ${answer}`);
    return { x: Number(match[1]), y: Number(match[2]) };
  }

  // A finger's tap on a touch page, a click of the mouse elsewhere, once
  // the button stands still (a panel may still be sliding in).
  async tap(target, argument = '') {
    let { x, y } = await this.locate(target, argument);
    for (let tries = 0; tries < 50; ++tries) {
      await new Promise((resolve) => setTimeout(resolve, 150));
      const now = await this.locate(target, argument);
      if (now.x === x && now.y === y) break;
      ({ x, y } = now);
    }
    if (this.device.hasTouch) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
  }

  // A finger stroke from the middle of the board by (dx, dy) CSS pixels.
  async swipe(dx, dy) {
    const x = this.device.width / 2;
    const y = this.device.height * 0.4;
    const touch = this.page.touchscreen;
    await touch.touchStart(x, y);
    for (let step = 1; step <= 4; ++step) await touch.touchMove(x + (dx * step) / 4, y + (dy * step) / 4);
    await touch.touchEnd();
  }

  async key(code) {
    await this.page.keyboard.press(code);
  }

  // Runs a scenario script on the running game, its frames one by one.
  async script(text) {
    return this.page.evaluate((t) => zorblyPage.script(t), text);
  }

  // A file of the page's file system, as bytes.
  async readFile(path) {
    const bytes = await this.page.evaluate((p) => Array.from(FS.readFile(p)), path);
    return Buffer.from(bytes);
  }

  async reload() {
    this.console = [];
    await this.page.reload();
    await this.waitForGame();
  }

  async close() {
    await this.page.close();
  }
}
