// What the browser tests share beyond the browser: a list of named checks that ends in the
// "N passed, N failed" line, and pictures of the page compared.
import { decodePng } from '../support/png.mjs';

export class Checks {
  constructor() { this.passed = 0; this.failed = 0; }
  expect(name, ok, detail = '') {
    if (ok) {
      this.passed++;
      console.log(`ok: ${name}${detail ? ` (${detail})` : ''}`);
    } else {
      this.failed++;
      console.log(`FAIL: ${name}${detail ? `: ${detail}` : ''}`);
    }
    return ok;
  }
  // The closing line; the process's status.
  finish() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    return this.failed === 0 ? 0 : 1;
  }
}

export async function screenshot(page, file) {
  const bytes = await page.screenshot({ type: 'png', ...(file ? { path: file } : {}) });
  return decodePng(Buffer.from(bytes));
}

// How many pixels differ between two screenshots of the page taken ms apart.
export async function differingPixels(page, ms) {
  const first = await screenshot(page);
  await new Promise((resolve) => setTimeout(resolve, ms));
  const second = await screenshot(page);
  let count = 0;
  for (let i = 0; i < first.rgba.length; i += 4) {
    if (first.rgba[i] !== second.rgba[i] || first.rgba[i + 1] !== second.rgba[i + 1] ||
        first.rgba[i + 2] !== second.rgba[i + 2]) count++;
  }
  return count;
}

// Below the top `skip` rows, the pixels that changed between two pictures where either shows a
// star's colour (red and green alike, blue at least as much, not black), and in how many of
// the 64-pixel squares of the screen they lie: the stars stream over the whole screen, while
// the falling pictures, which move too, cover a few squares at most.
export function movedStarPoints(first, second, skip) {
  const isStar = (p, i) => p[i] === p[i + 1] && p[i + 2] >= p[i] && p[i + 2] > 0;
  const squares = new Set();
  let pixels = 0;
  for (let y = skip; y < first.height; ++y) {
    for (let x = 0; x < first.width; ++x) {
      const i = (y * first.width + x) * 4;
      const changed = first.rgba[i] !== second.rgba[i] || first.rgba[i + 1] !== second.rgba[i + 1] ||
        first.rgba[i + 2] !== second.rgba[i + 2];
      if (changed && (isStar(first.rgba, i) || isStar(second.rgba, i))) {
        pixels++;
        squares.add(`${x >> 6},${y >> 6}`);
      }
    }
  }
  return { pixels, squares: squares.size };
}
