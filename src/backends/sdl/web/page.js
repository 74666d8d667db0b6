// The page around the game: its own start screen, then at the player's first click or key the
// full screen and the audio (a browser grants both only inside such a gesture), then one
// instance of the game, made afresh for each play; when the game ends the start screen says so
// and the next click or key plays again.
//
// For the tests that drive the page: query parameters whose names begin with ZEN_ go into the
// game's environment, as plain strings; the game's stderr goes to console.warn and its stdout
// to console.log, so that console.error is left to real faults (an abort, an uncaught
// exception).
'use strict';

(function () {
  const screen = document.getElementById('screen');
  const canvas = document.getElementById('canvas');
  const prompt = document.getElementById('prompt');
  const ended = document.getElementById('ended');
  const failed = document.getElementById('failed');
  let running = false;

  // Only names of the game's own variables, only as text.
  function gameEnvironment() {
    const environment = {};
    for (const [name, value] of new URLSearchParams(window.location.search)) {
      if (/^ZEN_[A-Za-z0-9_]*$/.test(name)) environment[name] = String(value);
    }
    return environment;
  }

  // Full screen asked for, and given a moment to take effect, so that the game starts on the
  // screen's size; a page that is refused, or not answered in time, plays in the window. Once
  // given, it is kept for the next game.
  function enterFullscreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return Promise.resolve();
    const changed = new Promise((resolve) => {
      document.addEventListener('fullscreenchange', resolve, { once: true });
      setTimeout(resolve, 1000);
    });
    return root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      // Esc is the game's own key: in full screen a browser would take it to leave, where the
      // keyboard may be locked (a long press on Esc still leaves).
      if (navigator.keyboard && navigator.keyboard.lock) {
        navigator.keyboard.lock(['Escape']).catch(() => undefined);
      }
      return changed;
    }, () => undefined);
  }

  function showScreen(message) {
    running = false;
    screen.hidden = false;
    prompt.hidden = message !== undefined;
    ended.hidden = message !== 'ended';
    failed.hidden = message === undefined || message === 'ended';
    if (!failed.hidden) failed.textContent = message;
  }

  async function start() {
    if (running) return;
    running = true;
    // The context is made and resumed inside the gesture; SDL plays into it, at the rate the
    // mixer asks for. SDL closes it when the game closes its audio.
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    const audioContext = AudioContextType ? new AudioContextType({ sampleRate: 44100 }) : undefined;
    const resumed = audioContext ? audioContext.resume().catch(() => undefined) : Promise.resolve();
    await Promise.all([enterFullscreen(), resumed]);
    screen.hidden = true;
    canvas.focus();
    const environment = gameEnvironment();
    const game = {
      canvas: canvas,
      SDL2: audioContext ? { audioContext: audioContext } : {},
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      preRun: [(module) => Object.assign(module.ENV, environment)],
      onExit: (status) => {
        if (status === 0) {
          showScreen('ended');
        } else {
          // The game ends otherwise only when it fails (its reason is on the console before).
          console.error('zennovar: the game stopped with status ' + status);
          showScreen('Игра остановилась (код ' + status + ').');
        }
      },
      onAbort: (what) => {
        console.error('zennovar: the game aborted: ' + what);
        showScreen('Игра остановилась из-за ошибки.');
      },
    };
    // The music's synthesizer, when the page has one, joins the same audio before the game
    // starts, so that the music's start-up wait sees real audio.
    if (window.zennovarMusic && typeof window.zennovarMusic.init === 'function') {
      await window.zennovarMusic.init(game, audioContext);
    }
    if (typeof createZennovar !== 'function') {
      console.error('zennovar: the game did not load (zennovar.js)');
      showScreen('Игра не загрузилась.');
      return;
    }
    createZennovar(game).catch((error) => {
      console.error('zennovar: the game did not start: ' + error);
      showScreen('Игра не запустилась.');
    });
  }

  screen.addEventListener('click', start);
  // The right button is no menu over the game.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('keydown', (event) => {
    // Esc, which ends a game, does not start the next one.
    if (!screen.hidden && !event.repeat && event.key !== 'Escape') {
      event.preventDefault();
      start();
    }
  });
  window.addEventListener('error', (event) => {
    console.error('zennovar: uncaught: ' + (event.error || event.message));
  });
  window.addEventListener('unhandledrejection', (event) => {
    console.error('zennovar: unhandled rejection: ' + event.reason);
  });
})();
