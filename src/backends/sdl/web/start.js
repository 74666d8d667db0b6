// The first of the page's scripts, small and read before the start screen is drawn, so that
// nothing the player does on that screen is lost and nothing waits for the click:
//
// - the page's language (Russian or English, from the browser's languages; Russian where they
//   name neither), set on the document before its texts are shown, and the page's own words;
// - the game's three large files (the wasm, its data, the soundfont) and its scripts, fetched
//   at once and side by side, with the bytes had of the whole shown on the start screen;
// - each click on the start screen and each key while it shows: inside that gesture the audio
//   is made and resumed and the full screen asked for (a browser grants both only there), and
//   the gesture is handed to page.js, or kept for it until it has loaded.
//
// What it leaves at window.zennovarStart:
//   language, say(key, ...values)       the page's words
//   site                                 the site's description (site.js): version and files
//   files[name]                          a promise of the file's bytes (an ArrayBuffer), checked
//                                        against its size and digest; rejects with a PageFailure
//   gameScript, musicModule              promises of zennovar.js loaded and zen-synth.js imported
//   listen(handler)                      hands every gesture ({audioContext, audioError,
//                                        fullscreen}) to handler, the kept ones first
//   touch                                whether the device has a touch screen
'use strict';

(function () {
  const words = {
    ru: {
      loading: 'Загрузка: $1 из $2 МБ',
      loaded: 'Игра загружена.',
      waiting: 'Игра начнётся, как только загрузится.',
      turn: 'Поверните телефон: игра идёт на широком экране.',
      mb: (bytes) => (bytes / 1e6).toFixed(1).replace('.', ','),
      file: 'Откройте страницу через веб-сервер, а не как файл: например, ' +
        '«python3 -m http.server» в папке игры, затем http://127.0.0.1:8000/.',
      noWasm: 'Этот браузер не умеет WebAssembly, без которого игра не идёт. ' +
        'Откройте её в свежем Firefox, Chrome, Edge или Safari.',
      missing: 'На сервере нет файла $1 ($2). Выложите сайт игры целиком и перезагрузите страницу.',
      damaged: 'Файл $1 повреждён или от другой версии игры ($2). ' +
        'Перезагрузите страницу; если не поможет, выложите сайт игры целиком заново.',
      network: 'Файл $1 не загрузился: $2. Проверьте соединение и перезагрузите страницу.',
      script: 'Не загрузилась часть страницы ($1). Перезагрузите страницу; если не поможет, ' +
        'выложите сайт игры целиком заново.',
      noMusic: 'Музыка не загрузилась ($1). Щёлкните или коснитесь, чтобы играть без музыки, ' +
        'или перезагрузите страницу.',
      noAudio: 'Браузер не включил звук ($1). Щёлкните или коснитесь ещё раз; ' +
        'если звук так и не включится, игра пойдёт без него.',
      stopped: 'Игра остановилась из-за ошибки (код $1). Щёлкните или коснитесь, чтобы начать ' +
        'заново; если повторится, перезагрузите страницу.',
      aborted: 'Игра остановилась из-за ошибки: $1. Щёлкните или коснитесь, чтобы начать заново; ' +
        'если повторится, перезагрузите страницу.',
      notStarted: 'Игра не запустилась: $1. Перезагрузите страницу.',
    },
    en: {
      loading: 'Loading: $1 of $2 MB',
      loaded: 'The game has loaded.',
      waiting: 'The game starts as soon as it has loaded.',
      turn: 'Turn your phone: the game plays on a wide screen.',
      mb: (bytes) => (bytes / 1e6).toFixed(1),
      file: 'Open the page through a web server, not as a file: for example ' +
        '"python3 -m http.server" in the game\'s folder, then http://127.0.0.1:8000/.',
      noWasm: 'This browser has no WebAssembly, which the game needs. ' +
        'Open it in a recent Firefox, Chrome, Edge or Safari.',
      missing: 'The server has no $1 ($2). Put the whole of the game\'s site there and reload the page.',
      damaged: 'The file $1 is damaged or from another version of the game ($2). ' +
        'Reload the page; if that does not help, put the whole of the game\'s site there again.',
      network: 'The file $1 did not load: $2. Check the connection and reload the page.',
      script: 'A part of the page did not load ($1). Reload the page; if that does not help, ' +
        'put the whole of the game\'s site there again.',
      noMusic: 'The music did not load ($1). Click or tap to play without music, or reload the page.',
      noAudio: 'The browser did not turn the sound on ($1). Click or tap again; ' +
        'if the sound still does not come, the game plays without it.',
      stopped: 'The game stopped on an error (status $1). Click or tap to start again; ' +
        'if it happens again, reload the page.',
      aborted: 'The game stopped on an error: $1. Click or tap to start again; ' +
        'if it happens again, reload the page.',
      notStarted: 'The game did not start: $1. Reload the page.',
    },
  };

  function chooseLanguage() {
    const wanted = navigator.languages && navigator.languages.length > 0
      ? navigator.languages : [navigator.language || ''];
    for (const tag of wanted) {
      const primary = String(tag).toLowerCase().split('-')[0];
      if (primary === 'ru' || primary === 'en') return primary;
    }
    return 'ru';
  }
  const language = chooseLanguage();
  document.documentElement.lang = language;

  function say(key, ...values) {
    const text = words[language][key];
    return text.replace(/\$(\d)/g, (match, n) => String(values[Number(n) - 1]));
  }

  // A failure the page shows the player: its words' key and what fills them.
  class PageFailure extends Error {
    constructor(key, ...values) {
      super(say(key, ...values));
      this.key = key;
      this.values = values;
    }
  }

  const site = window.zennovarSite || { version: '', files: {} };
  const touch = (navigator.maxTouchPoints || 0) > 0 ||
    (window.matchMedia !== undefined && window.matchMedia('(any-pointer: coarse)').matches);
  const kLargeFiles = ['zennovar.wasm', 'zennovar.data', 'TimGM6mb.sf2'];
  const had = {};
  let total = 0;
  for (const name of kLargeFiles) {
    had[name] = 0;
    total += site.files[name] ? site.files[name].size : 0;
  }

  function showProgress() {
    const bar = document.getElementById('progress');
    const text = document.getElementById('loading');
    if (!bar || !text) return;
    let loaded = 0;
    for (const name of kLargeFiles) loaded += had[name];
    bar.max = Math.max(total, 1);
    bar.value = Math.min(loaded, bar.max);
    text.textContent = loaded >= total && total > 0 ? say('loaded')
      : say('loading', words[language].mb(loaded), words[language].mb(total));
  }
  document.addEventListener('DOMContentLoaded', showProgress);

  function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // The file's bytes, counted as they come so that the start screen shows them (a request's
  // progress: a fetch's body read as a stream ends, in Chromium, in a request reported aborted),
  // then checked against the size and the SHA-256 the build wrote down (where the browser can
  // compute it: only in a secure context).
  function download(name) {
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      request.open('GET', name);
      request.responseType = 'arraybuffer';
      request.onprogress = (event) => {
        had[name] = event.loaded;
        showProgress();
      };
      request.onload = () => resolve(request);
      request.onerror = () => reject(new PageFailure('network', name, 'no answer'));
      request.send();
    });
  }

  async function fetchFile(name) {
    const expected = site.files[name];
    const request = await download(name);
    if (request.status === 404 || request.status === 410) {
      throw new PageFailure('missing', name, `HTTP ${request.status}`);
    }
    if (request.status !== 200) throw new PageFailure('network', name, `HTTP ${request.status}`);
    const bytes = request.response;
    had[name] = bytes.byteLength;
    showProgress();
    if (expected && bytes.byteLength !== expected.size) {
      throw new PageFailure('damaged', name, `${bytes.byteLength} of ${expected.size} bytes`);
    }
    if (expected && window.crypto && crypto.subtle) {
      if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== expected.sha256) {
        throw new PageFailure('damaged', name, 'SHA-256');
      }
    }
    return bytes;
  }

  const files = {};
  let gameScript;
  let musicModule;
  if (window.location.protocol === 'file:') {
    const failure = Promise.reject(new PageFailure('file'));
    failure.catch(() => undefined);
    for (const name of kLargeFiles) files[name] = failure;
    gameScript = failure;
    musicModule = failure;
  } else {
    for (const name of kLargeFiles) {
      files[name] = fetchFile(name);
      files[name].catch(() => undefined);
    }
    gameScript = new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'zennovar.js';
      script.onload = resolve;
      script.onerror = () => reject(new PageFailure('script', 'zennovar.js'));
      document.head.appendChild(script);
    });
    gameScript.catch(() => undefined);
    // Imported once, and kept: its import of spessasynth_core is by a path within the site.
    musicModule = import('./zen-synth.js').catch((error) => {
      throw new PageFailure('noMusic', `zen-synth.js: ${error && error.message ? error.message : error}`);
    });
    musicModule.catch(() => undefined);
  }

  // The gestures: made ready inside the gesture itself, then handed on.
  const kept = [];
  let handler = null;
  let audioContext = null;

  function audioForGesture() {
    // One context for the whole of a start: a second gesture while the first waits resumes it
    // again (a browser may answer only a later gesture); SDL closes it when a game closes.
    if (audioContext && audioContext.state !== 'closed') {
      audioContext.resume().catch(() => undefined);
      return { audioContext, audioError: '' };
    }
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return { audioContext: null, audioError: 'no Web Audio' };
    try {
      audioContext = new AudioContextType({ sampleRate: 44100 });
      audioContext.resume().catch(() => undefined);
      return { audioContext, audioError: '' };
    } catch (error) {
      audioContext = null;
      return { audioContext: null, audioError: String(error && error.message ? error.message : error) };
    }
  }

  // Full screen, and on a phone the landscape locked where the browser allows it (only in full
  // screen); a page refused either plays as it is.
  function fullscreenForGesture() {
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return Promise.resolve();
    return root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      // Esc is the game's own key: in full screen a browser would take it to leave, where the
      // keyboard may be locked (a long press on Esc still leaves).
      if (navigator.keyboard && navigator.keyboard.lock) {
        navigator.keyboard.lock(['Escape']).catch(() => undefined);
      }
      if (touch && screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock('landscape').catch(() => undefined);
      }
      return undefined;
    }, () => undefined);
  }

  function onGesture(event) {
    const screenElement = document.getElementById('screen');
    if (!screenElement || screenElement.hidden) return;
    if (event.type === 'keydown') {
      // Esc, which ends a game, does not start the next one.
      if (event.repeat || event.key === 'Escape') return;
      event.preventDefault();
    } else if (!screenElement.contains(event.target)) {
      return;
    } else if (event.target.closest && event.target.closest('a')) {
      return;  // the licences' link opens the licences
    }
    const gesture = audioForGesture();
    gesture.fullscreen = fullscreenForGesture();
    if (handler) handler(gesture);
    else kept.push(gesture);
  }
  document.addEventListener('click', onGesture);
  document.addEventListener('keydown', onGesture);

  window.zennovarStart = {
    language,
    say,
    PageFailure,
    site,
    files,
    gameScript,
    musicModule,
    touch,
    // The context of the last start, done with: the next gesture makes a new one.
    forgetAudio() { audioContext = null; },
    listen(newHandler) {
      handler = newHandler;
      while (kept.length > 0) handler(kept.shift());
    },
  };
})();
