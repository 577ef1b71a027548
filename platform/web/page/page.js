// The page around the game: checks for WebGL 2, loads the program with a
// progress bar, opens the player's saved data from IndexedDB before the game
// starts and copies it back after every save, and offers the game the page's
// services (links in new tabs, mail, the clipboard, files, fullscreen).
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  let storageRefusal = null;
  let flushing = false;
  let flushAgain = false;

  function show(text, reload, button = 'Reload') {
    $('loading').hidden = true;
    $('message-text').textContent = text;
    $('message-button').textContent = button;
    $('message-button').hidden = !reload;
    $('fullscreen').hidden = true;
    $('message').hidden = false;
  }

  // A word to the player over the game, until a touch or a while later.
  function notice(text) {
    $('notice').textContent = text;
    $('notice').hidden = false;
    const hide = () => { $('notice').hidden = true; };
    setTimeout(hide, 15000);
    document.addEventListener('pointerdown', hide, { once: true });
  }

  function progress(done, total) {
    const percent = total > 0 ? Math.min(100, Math.round(100 * done / total)) : 0;
    $('loading-bar').style.width = percent + '%';
    $('loading').setAttribute('aria-valuenow', String(percent));
  }

  const page = {
    fail(text) { show(text, true); },
    closed() { show('Zorbly has closed. Thanks for playing!', true, 'Play again'); },
    contextLost() { show('The graphics of this page were lost (the browser took them back). Reload to play on.', true); },
    storageRefusal() { return storageRefusal; },
    flush() {
      if (storageRefusal) return;
      if (flushing) { flushAgain = true; return; }
      flushing = true;
      FS.syncfs(false, (error) => {
        flushing = false;
        if (error) {
          storageRefusal = 'the browser refused to keep the saved games (' + (error.message || error) + ')';
          notice('Your scores cannot be kept in this browser: ' + storageRefusal + '. The game plays on.');
        } else if (flushAgain) {
          flushAgain = false;
          page.flush();
        }
        page.flushes++;
      });
    },
    flushes: 0,
    // Whether a copy to the browser's storage is under way or waiting.
    flushing() { return flushing || flushAgain; },
    open(url) {
      if (url.startsWith('mailto:')) { location.href = url; return true; }
      if (!/^https?:/.test(url)) return false;
      return window.open(url, '_blank', 'noopener') !== null || true;
    },
    copy(text) {
      if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
    },
    openFile(name, bytes) {
      const type = name.endsWith('.png') ? 'image/png' : 'application/octet-stream';
      const url = URL.createObjectURL(new Blob([bytes], { type }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return true;
    },
    setFullscreen(on) {
      if (on && !document.fullscreenElement && document.documentElement.requestFullscreen)
        document.documentElement.requestFullscreen().catch(() => {});
      else if (!on && document.fullscreenElement) document.exitFullscreen().catch(() => {});
    },
    // The scenario runner's fields and scripts, and where a button is, for
    // tests and tools.
    field(name) { return Module.ccall('zorbly_field', 'string', ['string'], [name]); },
    script(text) {
      const report = Module.ccall('zorbly_script', 'string', ['string'], [text]);
      const lines = report.split('\n');
      return { code: Number(lines.pop()), report: lines.join('\n') };
    },
    locate(target, argument) {
      return Module.ccall('zorbly_locate', 'string', ['string', 'string'], [target, argument || '']);
    },
    started: false,
    startedAt: 0,
  };
  globalThis.zorblyPage = page;

  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    show('Zorbly needs WebGL 2, which this browser does not offer or has switched off. ' +
         'Try a current browser, or switch on hardware acceleration in its settings.', false);
    return;
  }

  $('message-button').addEventListener('click', () => location.reload());
  $('fullscreen').hidden = !document.documentElement.requestFullscreen;
  $('fullscreen').addEventListener('click', () => page.setFullscreen(!document.fullscreenElement));
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
    document.addEventListener(type, (event) => event.preventDefault());
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
  document.addEventListener('dblclick', (event) => event.preventDefault());
  // The browser's back is the game's back key: the page keeps one step of
  // history of its own to take back.
  history.pushState({ zorbly: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ zorbly: true }, '');
    if (page.started) Module._zorbly_back();
  });

  const seed = params.get('seed') || String(Math.floor(Date.now() / 1000) % 4294967296);
  globalThis.Module = {
    canvas: $('canvas'),
    // ?scripted: the game's frames are only those of the scripts a test runs.
    arguments: ['--seed', seed].concat(params.has('scripted') ? ['--script', 'page'] : []),
    preRun: [() => {
      // The packed assets may have made /zorbly already.
      FS.mkdirTree('/zorbly/data');
      addRunDependency('zorbly-data');
      const opened = (error) => {
        if (error) {
          const why = String(error.message || error);
          storageRefusal = 'the browser refused storage (' + why + ')';
          try { FS.unmount('/zorbly/data'); } catch (ignored) { /* it was never mounted */ }
          notice('Your scores cannot be kept in this browser (' + why +
                 '): the game plays, but forgets them when the page closes.');
        }
        removeRunDependency('zorbly-data');
      };
      try {
        if (!globalThis.indexedDB) throw new Error('no IndexedDB');
        FS.mount(IDBFS, {}, '/zorbly/data');
        FS.syncfs(true, opened);
      } catch (error) {
        opened(error);
      }
    }],
    onRuntimeInitialized() {
      const motion = matchMedia('(prefers-reduced-motion: reduce)');
      const followMotion = () => Module._zorbly_reduced_motion(motion.matches ? 1 : 0);
      followMotion();
      motion.addEventListener('change', followMotion);
      page.started = true;
      page.startedAt = performance.now();
      $('loading').hidden = true;
    },
    setStatus(text) {
      const match = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (match) progress(Number(match[1]), Number(match[3]));
    },
    monitorRunDependencies() {},
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    locateFile(path) { return path; },
  };
  const script = document.createElement('script');
  script.src = 'zorbly.js';
  script.onerror = () => show('The game could not be loaded. Check the connection and reload.', true);
  document.body.appendChild(script);
})();
