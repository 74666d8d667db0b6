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
