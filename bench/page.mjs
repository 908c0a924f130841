// Measures the lifespan page beside a bare page, the least a page can do
// (one element, one line of script that writes the same first question):
// when the first question is in the document and when it is painted, in
// headless Chromium from file://, in interleaved loads; and the page's size.
//   LIFESPAN_NPM_PACKAGES=FOLDER node bench/page.mjs PAGE [--quick]
// with the folder of the npm packages that tests/web/browser.mjs drives
// Chromium with (bench/run names it).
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
const bare = path.join(work, "bare.html");
fs.writeFileSync(bare, `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>bare</title></head>
<body><div id="output"></div><script>
document.getElementById("output").append(${JSON.stringify(FIRST_QUESTION)});
</script></body></html>
`);

// Installed before the page's own script: the moments, since the
// navigation began, when the first question is in the document and when
// the browser has painted it (the largest text painted so far, which is
// where the question stands).
function timeFirstQuestion(question) {
  const holds = (node) => node?.textContent.includes(question);
  window.firstQuestion = {
    inDocument: new Promise((resolve) => {
      new MutationObserver((records, observer) => {
        if (holds(document.getElementById("output"))) {
          observer.disconnect();
          resolve(performance.now());
        }
      }).observe(document, { subtree: true, childList: true });
    }),
    painted: new Promise((resolve) => {
      new PerformanceObserver((entries, observer) => {
        for (const entry of entries.getEntries()) {
          if (holds(entry.element)) {
            observer.disconnect();
            resolve(entry.renderTime || entry.startTime);
          }
        }
      }).observe({ type: "largest-contentful-paint", buffered: true });
    }),
  };
}

async function timeToFirstQuestion(browser, file) {
  const tab = await browser.newPage();
  await tab.evaluateOnNewDocument(timeFirstQuestion, FIRST_QUESTION);
  await tab.goto(fileUrl(file));
  const times = await tab.evaluate(async () => ({
    inDocument: await window.firstQuestion.inDocument,
    painted: await window.firstQuestion.painted,
  }));
  await tab.close();
  return times;
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (sorted.length - 1) * q;
  const below = Math.floor(at);
  const above = Math.min(below + 1, sorted.length - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - below);
};
const median = (values) => quantile(values, 0.5);

const rounds = quick ? 6 : 30;
const browser = await launchBrowser(work);
const pages = { page, bare };
const times = { page: [], bare: [] };
try {
  // One load of each first, so neither is measured cold.
  for (const file of Object.values(pages))
    await timeToFirstQuestion(browser, file);
  for (let round = 0; round < rounds; ++round) {
    // Each goes first in every other round, so neither always runs warm.
    const order = round % 2 ? ["bare", "page"] : ["page", "bare"];
    for (const name of order)
      times[name].push(await timeToFirstQuestion(browser, pages[name]));
  }
} finally {
  await browser.close();
}

const bytes = fs.readFileSync(page);
const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
const verdict = (holds) => (holds ? "met" : "NOT MET");
console.log("3. The page: its first question, from file://, " +
  `${rounds} interleaved loads beside a bare page, median`);
const goals = { inDocument: 1.5, painted: 1.3 };
const labels = { inDocument: "in the document", painted: "painted" };
for (const [moment, goal] of Object.entries(goals)) {
  const pageTimes = times.page.map((t) => t[moment]);
  const bareTimes = times.bare.map((t) => t[moment]);
  const ratio = median(pageTimes) / median(bareTimes);
  // The spread: the middle half of the rounds' own ratios.
  const ratios = pageTimes.map((t, round) => t / bareTimes[round]);
  console.log(`   ${labels[moment].padEnd(15)} page ` +
    `${median(pageTimes).toFixed(1).padStart(6)} ms, bare ` +
    `${median(bareTimes).toFixed(1).padStart(6)} ms: ` +
    `${ratio.toFixed(2)} x (middle half of the rounds ` +
    `${quantile(ratios, 0.25).toFixed(2)}-${quantile(ratios, 0.75).toFixed(2)} x;` +
    ` goal within ${goal} x: ${verdict(ratio <= goal)})`);
}
console.log(`   size  ${bytes.length} bytes, ${gzipped} bytes gzipped ` +
  `(goal within 51,200 bytes: ${verdict(bytes.length <= 51200)})`);
