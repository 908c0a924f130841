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
// terminal, and a script that writes the first question and waits. The bare
// floor is the least a page can do: one element, one line of script.
const floor = path.join(work, "floor.html");
const bare = path.join(work, "bare.html");
fs.writeFileSync(bare, `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>bare</title></head>
<body><div id="output"></div><script>
document.getElementById("output").append(${JSON.stringify(FIRST_QUESTION)});
</script></body></html>
`);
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

const rounds = quick ? 6 : 30;
const browser = await launchBrowser(work);
const pages = { page, floor, bare };
const times = { page: [], floor: [], bare: [] };
try {
  // One load of each first, so neither is measured cold.
  for (const file of Object.values(pages))
    await timeToFirstQuestion(browser, file);
  for (let round = 0; round < rounds; ++round) {
    // Turn the order round, so none always runs warm.
    const names = Object.keys(pages);
    const order = [...names.slice(round % 3), ...names.slice(0, round % 3)];
    for (const name of order)
      times[name].push(await timeToFirstQuestion(browser, pages[name]));
  }
} finally {
  await browser.close();
}

const bytes = fs.readFileSync(page);
const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
const pageTime = median(times.page);
const floorTime = median(times.floor);
const bareTime = median(times.bare);
const ratio = pageTime / floorTime;
const verdict = (holds) => (holds ? "met" : "NOT MET");
console.log(`3. The page: time to the first question, from file://, ` +
  `${rounds} loads each, median`);
console.log(`   page  ${pageTime.toFixed(1).padStart(7)} ms`);
console.log(`   floor ${floorTime.toFixed(1).padStart(7)} ms ` +
  "(the page's own shell, the program left out)");
console.log(`   bare  ${bareTime.toFixed(1).padStart(7)} ms ` +
  "(one element and one line of script)");
console.log(`   ratio ${ratio.toFixed(2).padStart(7)} x the floor ` +
  `(goal within 2x: ${verdict(ratio <= 2)}), ` +
  `${(pageTime / bareTime).toFixed(2)} x the bare page`);
console.log(`   size  ${bytes.length} bytes, ${gzipped} bytes gzipped ` +
  `(goal within 200 KB: ${verdict(bytes.length <= 200 * 1024)})`);
