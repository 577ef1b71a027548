// Screenshots of the page for a person to look at, kept only when
// $ZORBLY_WEB_SHOTS names a folder.
import fs from 'node:fs';
import path from 'node:path';

export class Shots {
  static async take(zorbly, name) {
    const folder = process.env.ZORBLY_WEB_SHOTS;
    if (!folder) return;
    fs.mkdirSync(folder, { recursive: true });
    await zorbly.page.screenshot({ path: path.join(folder, `${name}.png`) });
  }
}
