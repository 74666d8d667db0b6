// The page's script (src/backends/sdl/web/page.js) run under node on a stand-in of the browser's
// objects and of start.js (its files had, its gestures handed on), so that what it hands the
// game is seen: the environment (only the query's ZEN_ names, their values as text), the
// compiled wasm and a copy of the data, where the game's stdout and stderr go (console.log and
// console.warn), which endings are errors on the console (an abort, a failing status) and what
// the start screen says after each; a second start makes a second game.
//
//   node tests/web/page-script.mjs PAGE_JS
import fs from 'node:fs';
import vm from 'node:vm';

const failures = [];
function expect(what, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${ok || !detail ? '' : ` (${detail})`}`);
  if (!ok) failures.push(what);
}

function element() {
  return { hidden: false, textContent: '', listeners: {}, focused: false,
    addEventListener(type, handler) { this.listeners[type] = handler; },
    focus() { this.focused = true; } };
}

const elements = { screen: element(), canvas: element(), prompt: element(), ended: element(),
  failed: element(), waiting: element(), turn: element(), 'turn-hint': element(), end: element(),
  'loading-line': element() };
elements.ended.hidden = true;
elements.failed.hidden = true;
const documentListeners = {};
const logged = [];
const games = [];
const contexts = [];
class AudioContext {
  constructor(options) { this.options = options; this.state = 'suspended'; contexts.push(this); }
  resume() { this.state = 'running'; return Promise.resolve(); }
  close() { this.state = 'closed'; return Promise.resolve(); }
}
// start.js as page.js finds it: every file had, the gestures handed to the one listener.
let gestureHandler = null;
const data = new ArrayBuffer(8);
const compiled = { wasm: true };
class PageFailure extends Error {
  constructor(key, ...values) { super(`${key}: ${values.join(' ')}`); this.key = key; this.values = values; }
}
const zennovarStart = {
  say: (key, ...values) => `${key}: ${values.join(' ')}`,
  PageFailure,
  site: { version: '', files: {} },
  files: { 'zennovar.wasm': Promise.resolve(new ArrayBuffer(8)), 'zennovar.data': Promise.resolve(data),
    'TimGM6mb.sf2': Promise.resolve(new ArrayBuffer(8)) },
  gameScript: Promise.resolve(),
  musicModule: Promise.resolve({ takeSoundfont() {} }),
  touch: false,
  forgetAudio() {},
  listen(handler) { gestureHandler = handler; },
};
const gesture = () => gestureHandler({ audioContext: new AudioContext({ sampleRate: 44100 }), audioError: '',
  fullscreen: Promise.resolve() });
const page = {
  zennovarStart,
  WebAssembly: { compile: () => Promise.resolve(compiled), instantiate: () => Promise.resolve({}) },
  innerWidth: 1024,
  innerHeight: 768,
  console: {
    log: (text) => logged.push(['log', String(text)]),
    warn: (text) => logged.push(['warn', String(text)]),
    error: (text) => logged.push(['error', String(text)]),
  },
  document: {
    getElementById: (id) => elements[id],
    addEventListener: (type, handler) => { documentListeners[type] = handler; },
    documentElement: {},
    fullscreenElement: null,
  },
  navigator: {},
  URLSearchParams,
  KeyboardEvent: class { constructor(type, init) { Object.assign(this, init, { type }); } },
  setTimeout,
  clearTimeout,
  Promise,
  Object,
  String,
  AudioContext,
  createZennovar: (module) => { games.push(module); return Promise.resolve(module); },
};
page.window = page;
page.window.location = { search: '?ZEN_REPORT_MESSAGES=1&ZEN_X=a%20b&zen_lower=1&PATH=/evil&ZEN_Y=1&ZEN_Y=2&ZEN-Z=3' };
page.window.addEventListener = () => {};
page.window.dispatchEvent = () => true;
vm.createContext(page);
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), page, { filename: 'page.js' });

const settle = () => new Promise((resolve) => setTimeout(resolve, 20));
gesture();
await settle();
expect('a gesture on the start screen starts one game', games.length === 1, `${games.length}`);
const game = games[0];
expect('the start screen is hidden and the canvas has the keys', elements.screen.hidden && elements.canvas.focused);
expect('the game plays into the audio context of the gesture that started it',
  contexts.length === 1 && contexts[0].state === 'running' && game.SDL2.audioContext === contexts[0]);
expect('the game gets the data as fetched, a copy of it for each game',
  game.getPreloadedPackage('zennovar.data', 8) instanceof ArrayBuffer && game.getPreloadedPackage() !== data &&
  game.getPreloadedPackage().byteLength === 8);
let received = null;
game.instantiateWasm({}, (instance, module) => { received = module; });
await settle();
expect('the game is made of the wasm compiled while the page loaded', received === compiled);
const module = { ENV: { HOME: '/home/web_user' } };
for (const run of game.preRun) run(module);
const environment = Object.fromEntries(Object.entries(module.ENV).filter(([name]) => name !== 'HOME'));
expect('only the query\'s ZEN_ names reach the game\'s environment, as text',
  JSON.stringify(environment) === JSON.stringify({ ZEN_REPORT_MESSAGES: '1', ZEN_X: 'a b', ZEN_Y: '2' }),
  JSON.stringify(environment));
expect('the game\'s own environment is kept', module.ENV.HOME === '/home/web_user');
game.print('out');
game.printErr('zennovar: window loaded');
expect('stdout goes to console.log and stderr to console.warn',
  JSON.stringify(logged.slice(-2)) === JSON.stringify([['log', 'out'], ['warn', 'zennovar: window loaded']]));
gesture();
await settle();
expect('a gesture while the game runs starts no other', games.length === 1);

game.onExit(0);
expect('an ended game is no error', !logged.some(([type]) => type === 'error'));
expect('the start screen says the game has ended', !elements.screen.hidden && !elements.ended.hidden && elements.prompt.hidden);
gesture();
await settle();
expect('a gesture on the start screen plays again, in a new game and audio context',
  games.length === 2 && games[1] !== game && games[1].SDL2.audioContext !== game.SDL2.audioContext);

games[1].onExit(1);
expect('a game that stops with a failing status is an error on the console',
  logged.some(([type, text]) => type === 'error' && /stopped: 1/.test(text)));
expect('the start screen says it stopped', !elements.failed.hidden && /stopped: 1/.test(elements.failed.textContent) &&
  elements.ended.hidden);
gesture();
await settle();
games[2].onAbort('RuntimeError: unreachable');
expect('an abort is an error on the console',
  logged.some(([type, text]) => type === 'error' && /unreachable/.test(text)));

expect('the start screen says it aborted', !elements.screen.hidden && /aborted: RuntimeError/.test(elements.failed.textContent));
gesture();
await settle();
expect('and the next gesture plays again', games.length === 4);

if (failures.length > 0) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
console.log('all passed');
