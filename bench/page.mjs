// Measures the lifespan page: the time from opening it to the first question
// on the screen in headless Chromium, beside a floor page of plain HTML and
// script that writes the same first screen, and the page's size.
//   node bench/page.mjs PAGE [--quick]
// It prints figures and fails only when something cannot be measured.

import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const { fileUrl, launchBrowser } =
  await import(path.join(root, "tests", "web", "browser.mjs"));

const [page, ...options] = process.argv.slice(2);
const quick = options.includes("--quick");
const FIRST_QUESTION = "What is your name?\n";

const work = path.join(root, "build", "bench", "page");
fs.mkdirSync(work, { recursive: true });
// The floor is the page without the program: its own markup, styles and
// terminal, and a script that writes the first question and waits.
const floor = path.join(work, "floor.html");
const shell = fs.readFileSync(
  path.join(root, "src", "console", "web", "page.html"), "utf8");
fs.writeFileSync(floor, shell.replace("{{{ SCRIPT }}}", `<script>
function startLifespan({ term }) {
  term.write(new TextEncoder().encode(${JSON.stringify(FIRST_QUESTION)}));
  term.read(4096);
}
</script>`));

// Installed before the page's own script: the moment, since the navigation
// began, when the first question stands on the screen.
function timeFirstQuestion(question) {
  window.firstQuestionAt = new Promise((resolve) => {
    new MutationObserver((records, observer) => {
      const output = document.getElementById("output");
      if (output?.textContent.includes(question)) {
        observer.disconnect();
        resolve(performance.now());
      }
    }).observe(document, { subtree: true, childList: true });
  });
}

async function timeToFirstQuestion(browser, file) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(timeFirstQuestion, FIRST_QUESTION);
  await tab.goto(fileUrl(file));
  const at = await tab.evaluate(() => window.firstQuestionAt);
  await tab.close();
  return at;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle]
    : (sorted[middle - 1] + sorted[middle]) / 2;
};

const rounds = quick ? 5 : 30;
const browser = await launchBrowser(work);
const times = { page: [], floor: [] };
try {
  // One load of each first, so neither is measured cold.
  await timeToFirstQuestion(browser, page);
  await timeToFirstQuestion(browser, floor);
  for (let round = 0; round < rounds; ++round) {
    // Alternate which one goes first, so none always runs warm.
    const order = round % 2 ? ["floor", "page"] : ["page", "floor"];
    for (const name of order) {
      times[name].push(
        await timeToFirstQuestion(browser, name === "page" ? page : floor));
    }
  }
} finally {
  await browser.close();
}

const bytes = fs.readFileSync(page);
const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
const pageTime = median(times.page);
const floorTime = median(times.floor);
const ratio = pageTime / floorTime;
const verdict = (holds) => (holds ? "met" : "NOT MET");
console.log(`3. The page: time to the first question, from file://, ` +
  `${rounds} loads each, median`);
console.log(`   page  ${pageTime.toFixed(1).padStart(7)} ms`);
console.log(`   floor ${floorTime.toFixed(1).padStart(7)} ms`);
console.log(`   ratio ${ratio.toFixed(2).padStart(7)} x ` +
  `(goal within 2x: ${verdict(ratio <= 2)})`);
console.log(`   size  ${bytes.length} bytes, ${gzipped} bytes gzipped ` +
  `(goal within 200 KB: ${verdict(bytes.length <= 200 * 1024)})`);
