// The page around the game, after start.js: at the player's first click, key or tap (taken by
// start.js, which made the audio and asked for the full screen inside it) the game starts the
// moment its files, its scripts and its music are there; one instance of the game is made
// afresh for each play; when the game ends the start screen says so and the next gesture plays
// again. Every failure the page can meet is said on the start screen, with what to do, and the
// screen keeps answering.
//
// On a touch screen: a finger steers the ship and a tap answers a box (SDL makes the pointer's
// events of them), the page's own control ends the game as Esc does, and the game plays on a
// wide screen only: upright, the page asks to turn the phone (the game waits, or goes on under
// the request) rather than show the game as a strip.
//
// Once the game's files are had, they are kept for playing offline (service-worker.js).
//
// For the tests that drive the page: query parameters whose names begin with ZEN_ go into the
// game's environment, as plain strings; the game's stderr goes to console.warn and its stdout
// to console.log, so that console.error is left to real faults (an abort, an uncaught
// exception, a failure the page shows).
'use strict';

(function () {
  const start = window.zennovarStart;
  const { say, PageFailure } = start;
  const screenElement = document.getElementById('screen');
  const canvas = document.getElementById('canvas');
  const prompt = document.getElementById('prompt');
  const waitingText = document.getElementById('waiting');
  const ended = document.getElementById('ended');
  const failed = document.getElementById('failed');
  const turn = document.getElementById('turn');
  const turnHint = document.getElementById('turn-hint');
  const endControl = document.getElementById('end');
  const loadingLine = document.getElementById('loading-line');
  // idle: the start screen waits for a gesture; starting: one was taken and the game starts when
  // all is there; running: a game plays.
  let state = 'idle';
  // A failure no gesture can mend: the start screen shows it and nothing else.
  let fatal = null;
  // Set while the page waits for the player's next gesture to go on (a question it asked).
  let answerNext = null;
  // Resolved once a game has run up to its first wait for a frame, its first frame drawn: the
  // files kept for offline play are fetched only after, so that they never delay it.
  let gameDrawn;
  const firstGameDrawn = new Promise((resolve) => { gameDrawn = resolve; });

  // Only names of the game's own variables, only as text.
  function gameEnvironment() {
    const environment = {};
    for (const [name, value] of new URLSearchParams(window.location.search)) {
      if (/^ZEN_[A-Za-z0-9_]*$/.test(name)) environment[name] = String(value);
    }
    return environment;
  }

  function showScreen(what, text) {
    screenElement.hidden = false;
    endControl.hidden = true;
    prompt.hidden = what !== 'prompt';
    waitingText.hidden = what !== 'waiting';
    ended.hidden = what !== 'ended';
    failed.hidden = what !== 'failed';
    if (what === 'failed') failed.textContent = text;
    showTurn();
  }

  function fail(error) {
    const text = error instanceof PageFailure || typeof error === 'string' ? String(error.message ?? error)
      : say('notStarted', String(error));
    console.error('zennovar: ' + text);
    showScreen('failed', text);
    // The count of bytes would stand still where a file failed: the failure says it instead.
    loadingLine.hidden = true;
  }

  function upright() {
    return start.touch && window.innerHeight > window.innerWidth;
  }

  // Upright on a phone the page asks to turn it: on the start screen, and over the game.
  function showTurn() {
    turnHint.hidden = !upright();
    turn.hidden = !upright() || state !== 'running';
  }

  function landscape() {
    if (!upright()) return Promise.resolve();
    return new Promise((resolve) => {
      const check = () => {
        if (upright()) return;
        window.removeEventListener('resize', check);
        resolve();
      };
      window.addEventListener('resize', check);
    });
  }
  window.addEventListener('resize', showTurn);

  function nextGesture() {
    return new Promise((resolve) => { answerNext = resolve; });
  }

  // What every game needs, had once for the page: the compiled wasm, the data, the soundfont's
  // bytes; failures as PageFailure.
  const wasmModule = (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function')
    ? Promise.reject(new PageFailure('noWasm'))
    : start.files['zennovar.wasm'].then((bytes) => WebAssembly.compile(bytes).catch((error) => {
      throw new PageFailure('damaged', 'zennovar.wasm', String(error && error.message ? error.message : error));
    }));
  wasmModule.catch(() => undefined);
  const gameFiles = Promise.all([wasmModule, start.files['zennovar.data'], start.gameScript]);
  gameFiles.catch(() => undefined);
  // The music: the synthesizer's module and the soundfont, or the reason there is none.
  const music = Promise.all([start.musicModule, start.files['TimGM6mb.sf2']]).then(
    ([module, soundfont]) => ({ module, soundfont }),
    (error) => ({ error: error instanceof PageFailure && error.key === 'noMusic' ? error.message
      : say('noMusic', error instanceof PageFailure ? error.values.join(': ') : String(error)) }));

  // A failure the page can tell at once is shown at once.
  gameFiles.catch((error) => {
    fatal = error;
    fail(error);
  });

  // Once all is had, the site's files are kept for playing offline: the large ones put into the
  // version's cache from what was fetched, the rest by the service worker. Not while a game is
  // starting: after its first frame, or once the start screen has stood a while with no game.
  // (start.kept: when that is done, for the tests.)
  const notStarting = new Promise((resolve) => {
    const idleFor = () => setTimeout(() => (state === 'idle' ? resolve() : undefined), 5000);
    Promise.all([gameFiles, start.files['TimGM6mb.sf2']]).then(idleFor, () => undefined);
  });
  start.kept = Promise.all([gameFiles, start.files['TimGM6mb.sf2'],
    Promise.race([firstGameDrawn, notStarting])]).then(async () => {
    if (!('serviceWorker' in navigator) || !window.caches || !start.site.version) return;
    try {
      const cache = await caches.open('zennovar-' + start.site.version);
      for (const name of ['zennovar.wasm', 'zennovar.data', 'TimGM6mb.sf2']) {
        const url = new URL(name, window.location.href).href;
        if (!(await cache.match(url))) {
          await cache.put(url, new Response(await start.files[name], {
            headers: { 'content-type': name.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream' },
          }));
        }
      }
      // A site deployed anew is found at the next visit: its service worker differs.
      const registration = await navigator.serviceWorker.register('service-worker.js');
      await registration.update();
    } catch (error) {
      console.warn('zennovar: not kept for playing offline: ' + error);
    }
  }, () => undefined);

  function awaitAudio(audioContext) {
    if (!audioContext) return Promise.resolve(false);
    if (audioContext.state === 'running') return Promise.resolve(true);
    return new Promise((resolve) => {
      const timer = setTimeout(() => resolve(audioContext.state === 'running'), 3000);
      audioContext.resume().then(() => {
        clearTimeout(timer);
        resolve(audioContext.state === 'running');
      }, () => {
        clearTimeout(timer);
        resolve(false);
      });
    });
  }

  async function begin(gesture) {
    state = 'starting';
    showScreen('waiting');
    let [wasm, data] = [null, null];
    try {
      [wasm, data] = await gameFiles;
    } catch (error) {
      state = 'idle';
      fail(error);
      return;
    }
    const { module: synth, soundfont, error: musicError } = await music;
    if (musicError) {
      // The player is asked, once: play without the music, or reload.
      fail(musicError);
      gesture = await nextGesture();
      showScreen('waiting');
    }
    await landscape();
    // The sound: a context that never runs is said, and the next gesture plays either way.
    let audioContext = gesture.audioContext;
    if (!(await awaitAudio(audioContext))) {
      const reason = gesture.audioError || (audioContext ? 'AudioContext: ' + audioContext.state : 'no Web Audio');
      fail(new PageFailure('noAudio', reason));
      gesture = await nextGesture();
      audioContext = gesture.audioContext;
      if (!(await awaitAudio(audioContext))) {
        if (audioContext) audioContext.close().catch(() => undefined);
        audioContext = null;
        // SDL would make a context of its own, which the browser refuses again (a throw in the
        // middle of the game's start) or never runs: from here on this page plays silent.
        console.warn('zennovar: playing without sound');
        window.AudioContext = undefined;
        window.webkitAudioContext = undefined;
      }
      showScreen('waiting');
    }
    // The full screen, given a moment to take effect, so that the game starts on its size.
    await Promise.race([gesture.fullscreen, new Promise((resolve) => setTimeout(resolve, 1000))]);
    await landscape();
    if (synth && !musicError) {
      try {
        synth.takeSoundfont(soundfont, 'TimGM6mb.sf2');
      } catch (error) {
        console.warn('zennovar: no music: ' + error);
      }
    }
    run(wasm, data, audioContext);
  }

  function run(wasm, data, audioContext) {
    state = 'running';
    start.forgetAudio();
    screenElement.hidden = true;
    endControl.hidden = !start.touch;
    showTurn();
    canvas.focus();
    const environment = gameEnvironment();
    const game = {
      canvas: canvas,
      SDL2: audioContext ? { audioContext: audioContext } : {},
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      preRun: [(module) => Object.assign(module.ENV, environment)],
      // main has run to its first wait, that of its first frame; the next animation frame is
      // after the browser has shown it.
      postRun: [() => requestAnimationFrame(() => requestAnimationFrame(() => gameDrawn()))],
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), (error) => {
          state = 'idle';
          fail(new PageFailure('notStarted', String(error)));
        });
        return {};
      },
      // The data as fetched, copied: each game's file system takes its own.
      getPreloadedPackage: () => data.slice(0),
      onExit: (status) => {
        state = 'idle';
        if (status === 0) {
          showScreen('ended');
        } else {
          // The game ends otherwise only when it fails (its reason is on the console before).
          fail(new PageFailure('stopped', status));
        }
      },
      onAbort: (what) => {
        state = 'idle';
        fail(new PageFailure('aborted', String(what)));
      },
    };
    createZennovar(game).catch((error) => {
      if (state === 'running') {
        state = 'idle';
        fail(new PageFailure('notStarted', String(error)));
      }
    });
  }

  start.listen((gesture) => {
    if (answerNext) {
      const answer = answerNext;
      answerNext = null;
      answer(gesture);
      return;
    }
    if (state !== 'idle') return;
    if (fatal) {
      fail(fatal);
      return;
    }
    begin(gesture);
  });

  // The page's control that ends the game, as Esc does: the key sent to the game.
  endControl.addEventListener('click', (event) => {
    event.preventDefault();
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true }));
    }
  });
  // The right button is no menu over the game.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // Whatever else goes wrong in a game ends it on the start screen, saying so, rather than
  // leaving the player a still canvas.
  const uncaught = (what) => {
    console.error('zennovar: uncaught: ' + what);
    if (state === 'running') {
      state = 'idle';
      fail(new PageFailure('aborted', String(what)));
    }
  };
  window.addEventListener('error', (event) => uncaught(event.error || event.message));
  window.addEventListener('unhandledrejection', (event) => uncaught(event.reason));
  showTurn();
})();
