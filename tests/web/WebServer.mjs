// The web build's folder served on a free loopback port by the same server
// that scripts/web.sh runs, for as long as a test file needs it.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export class WebServer {
  static buildDir() {
    return process.env.ZORBLY_WEB_BUILD_DIR || path.join(root, 'build-web');
  }

  static async start(folder = WebServer.buildDir()) {
    const child = spawn('python3', [path.join(root, 'scripts/web-serve.py'), '--port', '0', folder], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    const url = await new Promise((resolve, reject) => {
      let seen = '';
      child.stdout.on('data', (chunk) => {
        seen += chunk;
        const match = /serving on (\S+)/.exec(seen);
        if (match) resolve(match[1]);
      });
      child.on('exit', (code) => reject(new Error(`web-serve.py stopped (exit ${code}) before serving`)));
    });
    return new WebServer(child, url);
  }

  constructor(child, url) {
    this.child = child;
    this.url = url;
  }

  stop() {
    this.child.kill();
  }
}
