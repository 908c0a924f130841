// Checks of the lifespan page in headless Chromium, one a run:
//   node page_checks.mjs CHECK PAGE WORK TRANSCRIPTS [CASE]
// PAGE is the built page, WORK a folder of the build tree for the browser's
// profile and the screenshots, TRANSCRIPTS the folder of *.in / *.out.

import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import {
  BROWSER, fileUrl, launchBrowser, openPage, servePage,
} from "./browser.mjs";

const [check, page, work, transcripts, transcriptCase] = process.argv.slice(2);
const typicalInput = readTranscript("typical").input;

function readTranscript(name) {
  const read = (suffix) =>
    fs.readFileSync(path.join(transcripts, `${name}${suffix}`), "utf8");
  // A form feed in a transcript is where the screen was cleared.
  return { input: read(".in"), screens: read(".out").split("\f") };
}

/// The typical screens with another name in place of Ann's, as it is shown.
function typicalScreensFor(shownName) {
  return readTranscript("typical").screens
    .map((screen) => screen.replaceAll("Ann", shownName));
}

/// What has been shown so far agrees with the transcript: every screen
/// cleared away whole, the one showing now as far as it has come.
async function checkShownSoFar(session, expected) {
  const screens = await session.screens();
  const now = screens.length - 1;
  assert.deepEqual(screens.slice(0, now), expected.slice(0, now));
  assert.ok(now < expected.length, "more screens than the transcript has");
  assert.ok(expected[now].startsWith(screens[now]),
    `screen ${now} shows ${JSON.stringify(screens[now])}`);
}

/// Answers `input` line by line, each once the program waits for it: a last
/// piece without a line end is sent with Ctrl-D, and where the input ends
/// before the program does, Ctrl-D on the empty line ends it.
async function answerAll(session, input, expected) {
  const lines = input.split("\n");
  const last = lines.pop();
  for (const line of lines) {
    if ((await session.state()) !== "waiting") break;
    await checkShownSoFar(session, expected);
    await session.answer(line);
  }
  if (last && (await session.state()) === "waiting") {
    await checkShownSoFar(session, expected);
    await session.page.keyboard.type(last);
    await session.controlD();
  }
  if ((await session.state()) === "waiting") {
    await checkShownSoFar(session, expected);
    await session.controlD();
  }
  assert.equal(await session.state(), "ended");
  assert.deepEqual(await session.screens(), expected);
}

/// Nothing but the page itself was asked for, and nothing went wrong in it.
/// A data: URL holds its own bytes and reaches nothing: Firefox asks for
/// the page's empty icon so.
function checkOnlyThePage(session, url) {
  const fetched = session.requests.filter((asked) => !asked.startsWith("data:"));
  // Firefox tells of no request at all for a page opened from disk.
  const silent = BROWSER === "firefox" && url.startsWith("file:");
  assert.deepEqual(fetched, silent ? [] : [url]);
  assert.deepEqual(session.errors, []);
}

async function withPage(run, { viewport, overFile = false, bypassCSP } = {}) {
  const browser = await launchBrowser(work);
  const server = overFile ? null : await servePage(page);
  try {
    const url = overFile ? fileUrl(page) : server.url;
    const session = await openPage(browser, url, { viewport, bypassCSP });
    await run(session, url);
    checkOnlyThePage(session, url);
    if (server) assert.deepEqual(server.asked, ["/"]);
  } finally {
    await browser.close();
    await server?.close();
  }
}

// Names as typed, and as the program keeps them: nine characters as a
// reader counts them, whatever the script.
const NAMES = [
  ["Zoë", "Zoë"],
  ["Αλέξανδρος", "Αλέξανδρο"],
  ["Станислава", "Станислав"],
  ["美咲", "美咲"],
  ["محمد علي", "محمد علي"],
  ["अनिरुद्ध", "अनिरुद्ध"],
  ["Ann😀", "Ann😀"],
  ["👩‍👩‍👧‍👦 Smith family", "👩‍👩‍👧‍👦 Smith f"],
  ["🇯🇵🇫🇷👍🏽e\u0301abcdefg", "🇯🇵🇫🇷👍🏽e\u0301abcde"],
];

const checks = {
  // The page itself carries the licences of what is compiled into it, as
  // the Windows zip does, ahead of anything a browser runs.
  async notices() {
    const head = fs.readFileSync(page, "utf8").split("<head>")[0];
    // A copyright file in Debian's format puts the years and holders on
    // the lines after "Copyright:".
    for (const holder of ["the lifespan authors", "The Emscripten Authors",
      "Rich Felker", "Unicode, Inc"]) {
      assert.match(head, new RegExp(`Copyright:?\\s[^\n]*${holder}`),
        `no notice of ${holder}`);
    }
    // Each under its terms: lifespan's, emscripten's two (MIT, and the
    // University of Illinois/NCSA licence), musl's and Unicode's.
    assert.ok(head.split("Permission is hereby granted").length - 1 >= 5,
      "a licence's terms are missing");
  },

  // A transcript answered as a person types it, over http.
  async transcript() {
    const { input, screens } = readTranscript(transcriptCase);
    await withPage((session) => answerAll(session, input, screens));
  },

  // The typical run from the file itself, as someone opens it from disk.
  async file() {
    const { input, screens } = readTranscript("typical");
    await withPage(async (session) => {
      await answerAll(session, input, screens);
      // What was typed stands after the question it answered.
      assert.equal(await session.shownText(), `${screens.at(-1)}0\n`);
    }, { overFile: true });
  },

  // Names in many scripts, emoji and a family of four joined by ZWJ.
  async scripts() {
    for (const [typed, shown] of NAMES) {
      const input = typicalInput.replace("Ann", typed);
      await withPage((session) =>
        answerAll(session, input, typicalScreensFor(shown)));
    }
  },

  // A control character shows as a terminal's echo shows it, in the echo
  // and where the program writes the name back.
  async controls() {
    await withPage(async (session) => {
      const cdp = await session.page.createCDPSession();
      await cdp.send("Input.insertText", { text: "A\u001b[2Jb\u007f" });
      await session.enter();
      const [typed] = await session.shownScreens();
      assert.equal(typed, "What is your name?\nA^[[2Jb^?\n");
      const [, greeting] = await session.screens();
      assert.ok(greeting.startsWith("Hi A^[[2Jb^?, This is"), greeting);
    });
  },

  // Backspace takes one character as a reader sees it.
  async backspace() {
    await withPage(async (session) => {
      const keyboard = session.page.keyboard;
      await keyboard.type("Ann\u0928\u093fe\u0301👩‍👩‍👧🇯🇵👍🏽");
      for (let i = 0; i < 5; ++i) await keyboard.press("Backspace");
      assert.equal(await session.inputValue(), "Ann");
      // Enter sends what the line holds.
      await answerAll(session, typicalInput.replace("Ann", ""),
        typicalScreensFor("Ann"));
    });
  },

  // Pasted lines are typed one after another; the last, with no line end,
  // waits on the input line for Enter.
  async paste() {
    await withPage(async (session) => {
      await session.paste(typicalInput.trimEnd().replaceAll("\n", "\r\n"));
      assert.equal(await session.inputValue(), "0");
      await session.enter();
      assert.equal(await session.state(), "ended");
      assert.deepEqual(await session.screens(),
        readTranscript("typical").screens);
    });
  },

  // A composed character reaches the program once, when composition ends.
  async ime() {
    await withPage(async (session) => {
      const cdp = await session.page.createCDPSession();
      for (const text of ["m", "み", "みさ", "美咲"]) {
        await cdp.send("Input.imeSetComposition",
          { text, selectionStart: text.length, selectionEnd: text.length });
      }
      assert.equal(await session.shownText(), "What is your name?\n");
      await cdp.send("Input.insertText", { text: "美咲" });
      assert.equal(await session.inputValue(), "美咲");
      await session.enter();
      assert.equal(await session.shownText(), typicalScreensFor("美咲")[1]);
    });
  },

  // After the exit answer the input closes; a new run starts from nothing.
  async restart() {
    await withPage(async (session) => {
      const { input, screens } = readTranscript("typical");
      await answerAll(session, input, screens);
      assert.equal(await session.page.$eval("#typing", (form) => form.hidden),
        true);
      assert.equal(await session.page.$eval("#status", (s) => s.textContent),
        "Program ended.");
      const again = await session.page.$("#again");
      assert.equal(await again.evaluate((button) => button.textContent),
        "Start a new run");
      const seen = session.stops;
      await again.click();
      await session.waitForStop(seen);
      await session.forgetScreens();
      assert.equal(await session.shownText(), "What is your name?\n");
      assert.equal(await session.page.evaluate(
        () => document.activeElement.id), "line");
      // The same answers give the same estimate: nothing of the last run
      // (not even the generator's draw) is left.
      await answerAll(session, input, screens);
    });
  },

  // Typing goes to the input from the first question on, and back to it
  // after a click anywhere on the page.
  async focus() {
    await withPage(async (session) => {
      const focused = () =>
        session.page.evaluate(() => document.activeElement.id);
      assert.equal(await focused(), "line");
      await session.page.evaluate(() => document.activeElement.blur());
      await session.page.mouse.click(200, 400);
      assert.equal(await focused(), "line");
      await session.answer("Ann");
      assert.equal(await focused(), "line");
    });
  },

  // A fetch made from inside the page is refused by the page's own policy.
  async network() {
    await withPage(async (session, url) => {
      const outcome = await session.page.evaluate(
        (target) => fetch(target).then(() => "sent", () => "refused"),
        `${url}probe`);
      assert.equal(outcome, "refused");
      session.errors.length = 0; // the refusal is reported as an error
    });
  },

  // At a phone's size and a desktop's, the input is on screen and nothing
  // reaches out sideways, at the longest question and at the report.
  async layout() {
    const sizes = {
      phone: { width: 375, height: 667, isMobile: true, hasTouch: true,
        deviceScaleFactor: 2 },
      desktop: { width: 1280, height: 800 },
    };
    const shots = path.join(work, "screenshots");
    fs.mkdirSync(shots, { recursive: true });
    const answers = typicalInput.split("\n");
    for (const [size, viewport] of Object.entries(sizes)) {
      await withPage(async (session) => {
        const fits = async (moment) => {
          const { overflow, input } = await session.page.evaluate(() => {
            const box = document.getElementById("line").getBoundingClientRect();
            return {
              overflow: document.documentElement.scrollWidth - window.innerWidth,
              input: { left: box.left, right: box.right, top: box.top,
                bottom: box.bottom, width: window.innerWidth,
                height: window.innerHeight },
            };
          });
          assert.ok(overflow <= 0, `${size}, ${moment}: ${overflow}px sideways`);
          assert.ok(input.left >= 0 && input.right <= input.width &&
            input.top >= 0 && input.bottom <= input.height,
            `${size}, ${moment}: input at ${JSON.stringify(input)}`);
          await session.page.screenshot(
            { path: path.join(shots, `${size}-${moment}.png`) });
        };
        await fits("name");
        for (const answer of answers.slice(0, 12)) await session.answer(answer);
        await fits("current-day");
        await session.answer(answers[12]);
        await fits("report");
      }, { viewport });
    }
  },

  // axe-core finds nothing wrong, in the light scheme and the dark, with a
  // question on screen, a full screen, and the end of the run.
  async accessibility() {
    const axePath = createRequire(import.meta.url).resolve("axe-core");
    const rules = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa",
      "best-practice"];
    for (const scheme of ["light", "dark"]) {
      await withPage(async (session) => {
        const { page } = session;
        await page.emulateMediaFeatures(
          [{ name: "prefers-color-scheme", value: scheme }]);
        await page.addScriptTag({ path: axePath });
        const audit = async (moment) => {
          const { violations } = await page.evaluate((values) =>
            window.axe.run(document, { runOnly: { type: "tag", values } }),
          rules);
          assert.deepEqual(violations.map((v) => v.id), [],
            `${scheme}, ${moment}`);
        };
        await audit("first question");
        // A screen reader finds the output as a live log and the input by
        // its label, with the focus in it.
        const nodes = [];
        const walk = (node) => {
          nodes.push(node);
          node.children?.forEach(walk);
        };
        walk(await page.accessibility.snapshot());
        assert.ok(nodes.some((node) => node.role === "log" &&
          node.name === "Program output" && node.live === "polite"));
        assert.ok(nodes.some((node) => node.role === "textbox" &&
          node.name === "Your answer" && node.focused));
        const answers = typicalInput.split("\n");
        for (const answer of answers.slice(0, 12)) await session.answer(answer);
        await audit("last screen of questions");
        await session.answer(answers[12]);
        await session.answer(answers[13]);
        await audit("ended");
      }, { bypassCSP: true });
    }
  },
};

if (!checks[check]) {
  console.error(`unknown check ${check}`);
  process.exit(2);
}
await checks[check]();
