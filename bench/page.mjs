// Measures the lifespan page beside a bare page, the least a page can do
// (one element, one line of script that writes the same first question):
// when the first question is in the document and when it is painted, in
// headless Chromium from file://, in interleaved loads; the page's size,
// and what it asks for beyond itself.
//   LIFESPAN_NPM_PACKAGES=FOLDER node bench/page.mjs PAGE [--quick]
// with the folder of the npm packages that tests/web/browser.mjs drives
// Chromium with (bench/run names it).
// It prints figures and fails only when something cannot be measured.

import fs from "node:fs";
import os from "node:os";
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

// Installed before the page's own script: the moment, since the
// navigation began, when the first question is in the document, and which
// of the largest texts painted so far holds it (the browser reports a
// larger one each time it paints one), counted from 1.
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
    candidate: new Promise((resolve) => {
      let count = 0;
      new PerformanceObserver((entries, observer) => {
        for (const entry of entries.getEntries()) {
          ++count;
          if (holds(entry.element)) {
            observer.disconnect();
            resolve(count);
          }
        }
      }).observe({ type: "largest-contentful-paint", buffered: true });
    }),
  };
}

// When that text was painted, from the browser's trace of the load: the
// page itself is told paint times only to 4 ms (it is not cross-origin
// isolated), a whole step of the ratio at this scale, where the trace has
// them to the microsecond.
function paintedIn(trace, url, candidate) {
  const events = JSON.parse(Buffer.from(trace).toString("utf8")).traceEvents;
  const start = events.findLast((event) => event.name === "navigationStart" &&
    event.args?.data?.documentLoaderURL === url);
  const painted = events.find((event) =>
    event.name === "largestContentfulPaint::Candidate" &&
    event.args?.data?.navigationId === start?.args.data.navigationId &&
    event.args.data.candidateIndex === candidate);
  if (!painted) throw new Error(`no paint of the first question in ${url}`);
  return (painted.ts - start.ts) / 1000;
}

// What each load asked for beyond the page itself (a data: URL reaches
// nothing).
const asked = new Set();

async function timeToFirstQuestion(browser, file) {
  const url = fileUrl(file);
  const tab = await browser.newPage();
  tab.on("request", (request) => {
    if (request.url() !== url && !request.url().startsWith("data:"))
      asked.add(request.url());
  });
  await tab.evaluateOnNewDocument(timeFirstQuestion, FIRST_QUESTION);
  await tab.tracing.start({ categories: ["loading", "blink.user_timing"] });
  await tab.goto(url);
  const { inDocument, candidate } = await tab.evaluate(async () => ({
    inDocument: await window.firstQuestion.inDocument,
    candidate: await window.firstQuestion.candidate,
  }));
  const trace = await tab.tracing.stop();
  await tab.close();
  return { inDocument, painted: paintedIn(trace, url, candidate) };
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (sorted.length - 1) * q;
  const below = Math.floor(at);
  const above = Math.min(below + 1, sorted.length - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - below);
};
const median = (values) => quantile(values, 0.5);

const rounds = quick ? 6 : 60;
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
// The machine may be shared: what else ran says what the figures mean.
console.log("3. The page: its first question, from file://, " +
  `${rounds} interleaved loads beside a bare page, median (load average ` +
  `${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores)`);
const goals = { inDocument: 1.1, painted: 1.1 };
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
console.log(`   requests beyond the page: ${asked.size ? [...asked].join(", ")
  : "none"} (goal none: ${verdict(asked.size === 0)})`);
