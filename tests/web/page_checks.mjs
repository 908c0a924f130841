// Checks of the lifespan page in headless Chromium, one a run:
//   node page_checks.mjs CHECK PAGE WORK TRANSCRIPTS [CASE]
// PAGE is the built page, WORK a folder of the build tree for the browsers'
// home and profiles and the screenshots, TRANSCRIPTS the folder of *.in /
// *.out.

import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import {
  BROWSER, fileUrl, launchBrowser, openPage, requirePackage, servePage,
} from "./browser.mjs";

const [check, page, work, transcripts, transcriptCase] = process.argv.slice(2);
const typicalInput = readTranscript("typical").input;
// How many times slower than usual this machine may run, at worst.
const SLOWDOWN = Number(process.env.LIFESPAN_SLOWDOWN || 1);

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
/// before the program does, Ctrl-D on the empty line ends it. `atEachStop`
/// looks at the page each time the program waits, before it is answered.
async function answerAll(session, input, expected,
  { shift = false, atEachStop = async () => {} } = {}) {
  const lines = input.split("\n");
  const last = lines.pop();
  const stopped = async () => {
    await checkShownSoFar(session, expected);
    await atEachStop();
  };
  for (const line of lines) {
    if ((await session.state()) !== "waiting") break;
    await stopped();
    await session.answer(line);
  }
  if (last && (await session.state()) === "waiting") {
    await stopped();
    await session.page.keyboard.type(last);
    await session.controlD({ shift });
  }
  if ((await session.state()) === "waiting") {
    await stopped();
    await session.controlD({ shift });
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

async function withPage(run,
  { viewport, overFile = false, bypassCSP, prepare } = {}) {
  const browser = await launchBrowser(work);
  const server = overFile ? null : await servePage(page);
  try {
    const url = overFile ? fileUrl(page) : server.url;
    const session = await openPage(browser, url,
      { viewport, bypassCSP, prepare });
    await run(session, url);
    checkOnlyThePage(session, url);
    if (server) assert.deepEqual(server.asked, ["/"]);
  } finally {
    await browser.close();
    await server?.close();
  }
}

// The modifier bits of Chromium's protocol for key presses.
const ALT = 1;
const CTRL = 2;
const SHIFT = 8;

// Ctrl-D as keyboards of other layouts make it, each key press as the
// browser gets it (the key as the layout names it, the code of where it
// stands on a QWERTY keyboard): where the layout has a Latin D, Ctrl with
// that D ends the input, Caps Lock or not; where it has none, Ctrl with the
// key where D stands. AltGr, which is Ctrl+Alt to a browser on Windows,
// types a letter and ends nothing.
const CONTROL_D_LAYOUTS = [
  ["Russian, Ctrl-D",
    { key: "в", code: "KeyD", vk: 68, modifiers: CTRL }, true],
  ["Russian, Ctrl-Shift-D",
    { key: "В", code: "KeyD", vk: 68, modifiers: CTRL | SHIFT }, true],
  ["Greek, Ctrl-D",
    { key: "δ", code: "KeyD", vk: 68, modifiers: CTRL }, true],
  ["Dvorak, Ctrl-D",
    { key: "d", code: "KeyH", vk: 68, modifiers: CTRL }, true],
  ["Dvorak with Caps Lock, Ctrl-D",
    { key: "D", code: "KeyH", vk: 68, modifiers: CTRL }, true],
  ["Dvorak, Ctrl-E on QWERTY's D",
    { key: "e", code: "KeyD", vk: 69, modifiers: CTRL }, false],
  ["Dvorak with Caps Lock, Ctrl-E on QWERTY's D",
    { key: "E", code: "KeyD", vk: 69, modifiers: CTRL }, false],
  ["Czech, AltGr-D (Đ)", { key: "Đ", code: "KeyD", vk: 68,
    modifiers: CTRL | ALT, text: "Đ" }, false],
];

/// Records, for each press of the key where D stands on QWERTY or on
/// Dvorak, whether the page took it for itself, so that the browser does
/// not also do what it does with it (its Ctrl-D bookmarks the page): a
/// headless browser has no dialog to show, but it acts on a key press only
/// where the key's listeners left it its default.
function watchKeysTaken(page) {
  return page.evaluate(() => {
    window.keysTaken = [];
    window.addEventListener("keydown", (event) => {
      if (event.code === "KeyD" || event.code === "KeyH")
        window.keysTaken.push(event.defaultPrevented);
    });
  });
}

/// Lets what a key press set going run its course: the program's next
/// steps, and a frame drawn.
function settle(page) {
  return page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => setTimeout(resolve, 50))));
}

async function controlDOnLayouts() {
  for (const [layout, { key, code, vk, modifiers, text }, ends]
    of CONTROL_D_LAYOUTS) {
    await withPage(async (session) => {
      const { page } = session;
      await watchKeysTaken(page);
      const cdp = await page.createCDPSession();
      const seen = session.stops;
      const event = { key, code, windowsVirtualKeyCode: vk, modifiers };
      await cdp.send("Input.dispatchKeyEvent",
        { type: "keyDown", ...event, ...(text ? { text } : {}) });
      await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
      if (ends) {
        await session.waitForStop(seen);
        assert.equal(await session.state(), "ended", layout);
        assert.deepEqual(await page.evaluate(() => window.keysTaken), [true],
          layout);
      } else {
        await settle(page);
        assert.equal(await session.state(), "waiting", layout);
        assert.equal(await session.shownText(), "What is your name?\n", layout);
        assert.deepEqual(await page.evaluate(() => window.keysTaken), [false],
          layout);
      }
    });
  }
}

/// Enter while an input method is still composing belongs to the input
/// method: nothing half-composed is sent, and the composition goes on.
async function enterWhileComposing() {
  await withPage(async (session) => {
    const cdp = await session.page.createCDPSession();
    await cdp.send("Input.imeSetComposition",
      { text: "にほ", selectionStart: 2, selectionEnd: 2 });
    await session.page.keyboard.press("Enter");
    await settle(session.page);
    assert.equal(await session.state(), "waiting");
    assert.equal(await session.shownText(), "What is your name?\n");
    assert.equal(await session.inputValue(), "にほ");
    await cdp.send("Input.insertText", { text: "日本" });
    await session.enter();
    assert.ok((await session.screens())[1].startsWith("Hi 日本, This is"));
  });
}

/// Places the caret, or selects, in the input line as a person does with
/// the mouse or Shift and the arrows.
function select(session, [start, end]) {
  return session.page.$eval("#line", (line, from, to) =>
    line.setSelectionRange(from, to), start, end);
}

// Backspace with the caret inside the line, or over a selection: it takes
// the character before the caret, or the selection alone, and what is
// typed next goes where the caret then is.
const BACKSPACES = [
  // [typed, caret or selection, the line after Backspace and "y"]
  ["Bob", [1, 3], "By"],
  ["Bob", [0, 3], "y"],
  ["Bob", [0, 0], "yBob"],
  ["Ann", [2, 2], "Ayn"],
  ["Zoe\u0301x", [4, 4], "Zoyx"],
  ["Zo👍🏽x", [6, 6], "Zoyx"],
];

async function backspaceWithCaret() {
  await withPage(async (session) => {
    const { keyboard } = session.page;
    for (const [typed, selection, after] of BACKSPACES) {
      const what = `${typed} ${selection}`;
      await session.page.$eval("#line", (line) => { line.value = ""; });
      await keyboard.type(typed);
      await select(session, selection);
      await keyboard.press("Backspace");
      await keyboard.type("y");
      assert.equal(await session.inputValue(), after, what);
    }
  });
}

// The input line is as wide as its text and one more cell, where the
// cursor stands, as on a terminal (two cells when empty): it grows as one
// types and shrinks at each Backspace, so the whole answer shows and the
// underline ends where it does.
async function lineFollowsText() {
  await withPage(async (session) => {
    const { keyboard } = session.page;
    const cells = () => session.page.evaluate(() => {
      const one = document.createRange();
      one.setStart(document.getElementById("output").firstChild, 0);
      one.setEnd(document.getElementById("output").firstChild, 1);
      const field = document.getElementById("line");
      return { cells: field.getBoundingClientRect().width /
        one.getBoundingClientRect().width, scrolled: field.scrollLeft };
    });
    const expect = async (length) => {
      const { cells: wide, scrolled } = await cells();
      assert.ok(Math.abs(wide - Math.max(length + 1, 2)) < 0.05,
        `${length} characters in ${wide} cells`);
      assert.equal(scrolled, 0, `${length} characters`);
    };
    await expect(0);
    const name = "Annabelle";
    for (const [at, letter] of Array.from(name).entries()) {
      await keyboard.type(letter);
      await expect(at + 1);
    }
    for (let left = name.length - 1; left >= 0; --left) {
      await keyboard.press("Backspace");
      await expect(left);
    }
  });
}

// A paste into a line that holds text already goes where the caret is, or
// over the selection, as typing does: the first pasted line joins what
// stands before it and is sent, the rest of the line stays after the last
// pasted piece, and the caret stays where the paste ended.
const PASTES_INTO_TEXT = [
  // [typed, caret or selection, pasted, typed next, the name sent, the line]
  ["An", [2, 2], "n\n19", "80", "Ann", "1980"],
  ["Ann0", [3, 3], "\r\n19", "8", "Ann", "1980"],
  ["Bob", [0, 3], "Ann", "", "Ann", "Ann"],
  ["Bob", [0, 3], "Ann\r19", "80", "Ann", "1980"],
  ["Ann", [1, 1], "x", "y", "Axynn", "Axynn"],
  ["Ann", [1, 2], "x", "y", "Axyn", "Axyn"],
];

async function pasteIntoText() {
  for (const [typed, selection, pasted, next, name, left]
    of PASTES_INTO_TEXT) {
    await withPage(async (session) => {
      const what = `${typed} ${selection} ${JSON.stringify(pasted)}`;
      await session.page.keyboard.type(typed);
      await select(session, selection);
      const seen = session.stops;
      await session.paste(pasted);
      const sends = /[\r\n]/.test(pasted);
      if (sends) await session.waitForStop(seen);
      await session.page.keyboard.type(next);
      assert.equal(await session.inputValue(), left, what);
      if (!sends) await session.enter();
      const [asked] = await session.shownScreens();
      assert.equal(asked, `What is your name?\n${name}\n`, what);
      assert.ok((await session.screens())[1]
        .startsWith(`Hi ${name}, This is`), what);
    });
  }
}

// A paste that holds the whole run and more leaves its last piece on the
// input line when the run ends; a new run starts with an empty line.
async function pastePastTheEnd() {
  await withPage(async (session) => {
    const { input, screens } = readTranscript("typical");
    const seen = session.stops;
    await session.paste(`${input}left`);
    await session.waitForStop(seen);
    await session.page.waitForFunction(() =>
      document.getElementById("typing").dataset.state === "ended");
    assert.deepEqual(await session.screens(), screens);
    const again = session.stops;
    await session.page.keyboard.press("Enter");
    await session.waitForStop(again);
    assert.equal(await session.inputValue(), "");
    await session.answer("Ann");
    assert.ok((await session.screens()).at(-1).startsWith("Hi Ann, This is"));
  });
}

/// Records each move of the focus from here on: where it left, and where
/// it went (null for the page itself).
function watchFocusMoves(page) {
  return page.evaluate(() => {
    window.focusMoves = [];
    document.addEventListener("focusout", (event) => {
      window.focusMoves.push(
        [event.target.id, event.relatedTarget?.id ?? null]);
    }, true);
  });
}

/// A new run shows nothing of the last one's end, and the focus went from
/// the button straight to the field, never to the page between them, where
/// a screen reader following the focus would announce the page.
async function checkNewRunFresh(page) {
  assert.deepEqual(await page.evaluate(() => window.focusMoves),
    [["again", "line"]]);
  const shown = await page.$eval("main", (main) => main.innerText);
  assert.ok(!shown.includes("Program ended."), "the last run's end shows");
}

/// Text dragged over on the screen stays selected, to be copied: the click
/// that ends the drag does not take it away to go back to typing.
async function selectOnScreen(session, text) {
  const { page } = session;
  const { from, to, y } = await page.evaluate((wanted) => {
    const output = document.getElementById("output");
    const node = Array.from(output.childNodes)
      .find((child) => child.nodeType === Node.TEXT_NODE &&
        child.data.includes(wanted));
    const at = node.data.indexOf(wanted);
    const edge = (offset) => {
      const range = document.createRange();
      range.setStart(node, offset);
      range.setEnd(node, offset + 1);
      return range.getBoundingClientRect();
    };
    const first = edge(at);
    const last = edge(at + wanted.length - 1);
    return { from: first.left + 1, to: last.right - 1,
      y: (first.top + first.bottom) / 2 };
  }, text);
  await page.mouse.move(from, y);
  await page.mouse.down();
  await page.mouse.move(to, y, { steps: 5 });
  await page.mouse.up();
  await settle(page);
  assert.equal(await page.evaluate(() => window.getSelection().toString()),
    text);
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

// Names longer than nine characters, with conjuncts (a consonant, a virama
// and the next consonant are one) and emoji, and the Unicode version whose
// grapheme rules first cut each as the program does: Devanagari, Bengali,
// Gujarati, Telugu and Malayalam conjuncts from 15.1 (GB9c), Khmer's and
// Myanmar's from 17.0. A conjunct stands at each of the nine places once.
const CONJUNCT_NAMES = [
  ["क्षत्रिय कृष्णमूर्ति जी", "15.1"],
  ["नमस्ते दुनिया जीवन", "15.1"],
  ["সত্যজিৎ রায়ের ছবি", "15.1"],
  ["ક્ષિતિજ પટેલભાઈ જી", "15.1"],
  ["శ్రీనివాస్ రావు గారు", "15.1"],
  ["ഗ്രീഷ്മ കൃഷ്ണൻകുട്ടി നായർ", "15.1"],
  ["👩‍👩‍👧‍👦क्ष🇯🇵👍🏽क्षe\u0301क्ष🏳️‍🌈क्षxyz", "15.1"],
  ...[...Array(9).keys()].map((at) =>
    ["abcdefgh".slice(0, at) + "क्ष" + "zyxwvutsr", "15.1"]),
  ["ស្រីមុំ ខ្មែរ ស្រ្តី ស្រស់", "17.0"],
  ["မြန်မာ သဒ္ဒါ ကျွန်", "17.0"],
];

// The first code point of each Unicode version since 14.0, unassigned in
// any before it: the newest a browser's own tables know is its version.
const FIRST_OF_VERSION = [["14.0", 0x061d], ["15.0", 0x0cf3],
  ["15.1", 0x2ffc], ["16.0", 0x0897], ["17.0", 0x088f]];

const olderThan = (version, other) =>
  Number.parseFloat(version) < Number.parseFloat(other);

// The nine characters the program keeps of each name are the first nine
// that the browser's Intl.Segmenter finds, and Backspace takes them one at a
// time: nine presses empty the line, and each takes one Segmenter segment.
// A name that the browser's own Unicode is too old to cut so is named, with
// the version, and not judged.
async function conjunctsAsSegmented() {
  await withPage(async (session) => {
    const { page } = session;
    const unicode = await page.evaluate((versions) => versions.reduce(
      (known, [version, first]) =>
        /\p{Cn}/u.test(String.fromCodePoint(first)) ? known : version,
      "older than 14.0"), FIRST_OF_VERSION);
    const browser = await page.browser().version();
    const unjudged = [];
    for (const [name, since] of CONJUNCT_NAMES) {
      if (olderThan(unicode, since)) {
        unjudged.push(name);
        continue;
      }
      const segments = await page.evaluate((text) => [...new Intl.Segmenter(
        undefined, { granularity: "grapheme" }).segment(text)]
        .map(({ segment }) => segment), name);
      await session.forgetScreens();
      await page.keyboard.type(name);
      await session.enter();
      const [, greeting] = await session.screens();
      const kept = greeting.slice("Hi ".length, greeting.indexOf(", This is"));
      assert.ok(segments.length > 9, `${name}: only ${segments.length}`);
      assert.equal(kept, segments.slice(0, 9).join(""), `${name}: kept`);
      await page.keyboard.type(kept);
      const left = [];
      for (let i = 0; i < 9; ++i) {
        await page.keyboard.press("Backspace");
        left.push(await session.inputValue());
      }
      assert.deepEqual(left, segments.slice(0, 9).map((_, i) =>
        segments.slice(0, 8 - i).join("")), `${name}: Backspace`);
      await session.controlD();
      const seen = session.stops;
      await page.$eval("#again", (button) => button.click());
      await session.waitForStop(seen);
    }
    console.log(`${browser}: Unicode ${unicode}` + (unjudged.length
      ? `; cannot judge, its Unicode being older: ${unjudged.join(", ")}`
      : "; every name judged"));
  });
}

// Names of nine characters, each letter carrying so many marks that the
// greeting goes out in more than one of the program's writes: the first
// letter's marks a byte shorter each time, so that somewhere a write ends
// inside every byte of a two-, three- and four-byte character.
function namesCutByWrites() {
  const heavy = [["a", "\u0301", 2, 31], ["a", "\u20d7", 3, 31],
    ["👩", "\u200d👩", 7, 15]];
  const names = [];
  for (const [base, mark, width, count] of heavy) {
    for (let shorter = 0; shorter < width; ++shorter) {
      const first =
        `a${"\u0301".repeat(shorter)}${"\u20d7".repeat(31 - shorter)}`;
      names.push(first + `${base}${mark.repeat(count)}`.repeat(8));
    }
  }
  return names;
}

// Each name whole in the greeting, however the program's writes cut it.
async function namesAcrossWrites() {
  await withPage(async (session) => {
    for (const name of namesCutByWrites()) {
      await session.forgetScreens();
      const cdp = await session.page.createCDPSession();
      await cdp.send("Input.insertText", { text: name });
      await session.enter();
      const [, greeting] = await session.screens();
      const bytes = new TextEncoder().encode(name).length;
      assert.ok(greeting.startsWith(`Hi ${name}, This is`),
        `${bytes} bytes: ${JSON.stringify(greeting.slice(0, 40))}...`);
      await session.controlD();
      const seen = session.stops;
      await session.page.$eval("#again", (button) => button.click());
      await session.waitForStop(seen);
    }
  });
}

/// Text as a screen reader reads it: each run of blanks and line ends one
/// blank.
const flat = (text) => text.replace(/\s+/g, " ").trim();

/// What a screen reader is given of the program's text: each line a
/// phrase, one that ends in a word ending in a full stop.
const asSpoken = (text) => text.replace(/([\p{L}\p{N}])\n/gu, "$1.\n");

// What a screen reader takes from the accessibility tree: whether the
// answer field has the focus and its description, the text of every live
// region it announces, and the screen's text (what is hidden from it left
// out).
async function heardByReader(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const { root } = await cdp.send("DOM.getDocument");
  const { nodeId } = await cdp.send("DOM.querySelector",
    { nodeId: root.nodeId, selector: "#output" });
  const { node: output } = await cdp.send("DOM.describeNode", { nodeId });
  await cdp.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const field = nodes.find((node) => node.role?.value === "textbox");
  const textOf = (node) => node.role?.value === "StaticText"
    ? (node.ignored ? "" : node.name.value)
    : (node.childIds ?? []).map((id) => textOf(byId.get(id))).join("");
  const live = nodes.filter((node) => node.properties?.some((property) =>
    property.name === "live" && property.value.value !== "off"));
  const screen = nodes.find((node) =>
    node.backendDOMNodeId === output.backendNodeId);
  return {
    focused: field?.properties?.some((property) =>
      property.name === "focused" && property.value.value) ?? false,
    question: field?.description?.value,
    live: live.map((node) => flat(textOf(node))),
    screen: flat(textOf(screen)),
  };
}

/// The live region's announcements so far, once the page has been drawn.
async function saidSoFar(page) {
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => setTimeout(resolve))));
  return page.evaluate(() => window.lifespanWatch.said);
}

/// What the program wrote since it last waited, from the screens shown
/// then and now: where a clear came between, the screen showing now.
function writtenSince(before, now) {
  return now.length === before.length
    ? now.at(-1).slice(before.at(-1).length) : now.at(-1);
}

// What a screen reader is given at each stage of a run typed answer by
// answer: the focused field describes what the program wrote since it
// last waited (the question, a remark and the question again, each
// question on the last screen, the report), which a screen reader speaks
// as it changes and reads again where the person asks where they are. A
// live region says it, alone, only where that description is the same
// words as before and so tells nothing; never both. The screen, as the
// tree gives it, is the program's text, never the echo of an answer. The
// end of the run is announced, and a new run's field describes its first
// question.
async function describedAtEveryStage(transcript) {
  const { input, screens } = readTranscript(transcript);
  await withPage(async (session) => {
    const { page } = session;
    let shown = [];
    let described;
    let said = 0;
    const atEachStop = async () => {
      const now = await session.screens();
      const asked = writtenSince(shown, now);
      const heard = await heardByReader(page);
      const announced = (await saidSoFar(page)).slice(said);
      const what = `${transcript}: ${JSON.stringify(asked)}`;
      assert.deepEqual([heard.focused, heard.question],
        [true, flat(asSpoken(asked))], what);
      assert.deepEqual(announced,
        heard.question === described ? [asSpoken(asked)] : [], what);
      assert.equal(heard.screen, flat(now.at(-1)), what);
      [shown, described, said] = [now, heard.question, said + announced.length];
    };
    await answerAll(session, input, screens, { atEachStop });
    const { live } = await heardByReader(page);
    assert.ok(live.includes("Program ended."), JSON.stringify(live));
    const seen = session.stops;
    await page.keyboard.press("Enter");
    await session.waitForStop(seen);
    const again = await heardByReader(page);
    assert.deepEqual([again.focused, again.question, again.live],
      [true, "What is your name?", [""]], `${transcript}, a new run`);
  }, { bypassCSP: true });
}

// Answers that come before their questions (lines pasted at once): once
// the program waits, the field describes all that it wrote since it last
// waited, from the last clear on, two questions answered at once
// included, and the live region says none of it.
async function describedAhead() {
  await withPage(async (session) => {
    const { page } = session;
    const answers = typicalInput.split("\n");
    const seen = session.stops;
    await session.paste("Ann\n1980\n");
    await session.waitForStop(seen);
    while ((await session.screens()).length < 3) await session.waitForStop();
    assert.equal((await heardByReader(page)).question,
      "1980 was a good year, which month were you born in? (1-12)");
    await session.paste(`${answers.slice(2, 8).join("\n")}\n`);
    const stressed = readTranscript("typical").screens[7];
    const overweight = stressed.slice(0, stressed.indexOf("Are you"));
    while ((await session.screens()).at(-1) !== overweight)
      await session.waitForStop();
    assert.equal((await heardByReader(page)).question, flat(overweight));
    assert.deepEqual(await saidSoFar(page), []);
  }, { bypassCSP: true });
}

// Where the field has lost the focus (to the page, as a click that selects
// text on the screen leaves it), its description is not spoken, so the
// live region says each question, holding that one alone: answers that end
// with Ctrl-D, which leave the region as it was, included. Once answered
// from the field, the region holds nothing.
async function saidWithoutTheFocus() {
  await withPage(async (session) => {
    const { page } = session;
    const answers = typicalInput.split("\n");
    for (const answer of answers.slice(0, 7)) await session.answer(answer);
    await page.evaluate(() => document.activeElement.blur());
    const lastScreen = readTranscript("typical").screens[7].split("\n");
    for (const [at, answer] of answers.slice(7, 9).entries()) {
      await page.$eval("#line", (line, text) => { line.value = text; },
        `${answer} `);
      const seen = session.stops;
      await page.$eval("#line", (line) => line.dispatchEvent(
        new KeyboardEvent("keydown", { key: "d", code: "KeyD",
          ctrlKey: true, bubbles: true, cancelable: true })));
      await session.waitForStop(seen);
      const question = `${lastScreen[at + 1]}\n`;
      assert.equal((await saidSoFar(page)).at(-1), question);
      const heard = await heardByReader(page);
      assert.deepEqual([heard.focused, heard.question, heard.live],
        [false, flat(question), [flat(question)]], question);
    }
    await page.focus("#line");
    await session.answer(answers[9]);
    const heard = await heardByReader(page);
    assert.deepEqual([heard.focused, heard.question, heard.live],
      [true, flat(lastScreen[3]), [""]]);
  }, { bypassCSP: true });
}

// Where the window is shorter than a screen, where to type (at the end,
// the button) is always in sight, the page scrolled no further than that
// needs, so that as much of the question as fits shows; and a click on the
// text of a page scrolled back up to reread it leaves it where it is. With
// and without the browser's scroll anchoring, which Safari lacks.
async function scrolledIntoSight(anchoring) {
  await withPage(async (session) => {
    const { page } = session;
    if (!anchoring) {
      await page.evaluate(() => {
        document.documentElement.style.overflowAnchor = "none";
        document.body.style.overflowAnchor = "none";
      });
    }
    const settled = () => page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const inSight = async (id, moment) => {
      await settled();
      const place = await page.evaluate((target) => {
        const box = document.getElementById(target).getBoundingClientRect();
        return { scrolled: window.scrollY, top: box.top, bottom: box.bottom,
          height: window.innerHeight,
          needed: Math.max(0,
            box.bottom + window.scrollY - window.innerHeight) };
      }, id);
      const what = `${anchoring ? "" : "no anchoring, "}${moment}: ${
        JSON.stringify(place)}`;
      assert.ok(place.top >= 0 && place.bottom <= place.height + 0.5, what);
      assert.ok(Math.abs(place.scrolled - place.needed) <= 1, what);
    };
    const answers = typicalInput.split("\n");
    await inSight("line", "name");
    for (const [at, answer] of answers.slice(0, 13).entries()) {
      await session.answer(answer);
      await inSight("line", `after answer ${at + 1}`);
    }
    const down = await page.evaluate(() => window.scrollY);
    assert.ok(down > 0, "the report fits the window: nothing to scroll back");
    await page.evaluate(() => window.scrollTo(0, 0));
    await settled();
    await page.mouse.click(40, 16);
    await settled();
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    assert.equal(await page.evaluate(() => document.activeElement.id), "line");
    await session.answer(answers[13]);
    await inSight("again", "ended");
  }, { viewport: { width: 360, height: 300 } });
}

// How the screen looks at the report, where the question to exit ends
// without a line end: the field stands right after it on its line, each
// question shows once, every blank the program wrote shows; on a phone the
// page is laid out at the phone's width, unshrunk. Then the exit answered
// with a long run of digits: nothing reaches out sideways, and with the
// run ended the field is gone and the button shows.
async function screenLooks(session, size, viewport) {
  const { page } = session;
  const look = await page.evaluate(() => {
    const output = document.getElementById("output");
    const text = output.lastChild;
    const last = document.createRange();
    last.setStart(text, text.data.length - 1);
    last.setEnd(text, text.data.length);
    const letter = last.getBoundingClientRect();
    const field = document.getElementById("line").getBoundingClientRect();
    return {
      after: field.left >= letter.right - 1 && field.top < letter.bottom &&
        field.bottom > letter.top,
      shown: output.innerText,
      written: output.textContent,
      // What shows, not what only a screen reader is given.
      asked: document.querySelector(".screen").innerText
        .split("Type 0 To Exit").length - 1,
      width: document.documentElement.clientWidth,
      scale: window.visualViewport.scale,
    };
  });
  assert.ok(look.after, `${size}: the field is not after the question`);
  assert.equal(look.shown, look.written, size);
  assert.equal(look.asked, 1,
    `${size}: the question shows ${look.asked} times`);
  assert.deepEqual([look.width, look.scale], [viewport.width, 1], size);
  await session.answer("0".repeat(60));
  assert.equal(await session.state(), "ended");
  // A phone's browser widens its layout to what reaches out, so the page is
  // measured against the phone's own width.
  const end = await page.evaluate((width) => ({
    overflow: Math.max(0, document.documentElement.scrollWidth - width),
    field: document.getElementById("line").getClientRects().length,
    button: document.getElementById("again").getClientRects().length,
  }), viewport.width);
  assert.deepEqual(end, { overflow: 0, field: 0, button: 1 }, size);
}

/// The contrast of two colours as getComputedStyle gives them, rgb(...).
function contrast(one, other) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((value) => {
      const c = Number(value) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(one), luminance(other)]
    .sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// The text spacing that WCAG's 1.4.12 asks a page to bear, put on every
// element as a reader's own style sheet puts it.
const TEXT_SPACING = "* { letter-spacing: 0.12em !important; " +
  "word-spacing: 0.16em !important; line-height: 1.5 !important; } " +
  "p { margin-bottom: 2em !important; }";

/// Whether the field shows all its text, the caret after it: nothing
/// scrolled out of sight on either side.
function fieldShowsAll(page) {
  return page.$eval("#line", (field) => {
    field.setSelectionRange(field.value.length, field.value.length);
    return { scrolled: field.scrollLeft,
      hidden: field.scrollWidth - field.clientWidth };
  });
}

// Installed before the page's own script: holds the program back, every
// read of its unpacked bytes waiting until the check lets it go, so that
// the check sees the page as the browser parsed and drew it before the
// program ran; and records every change to the screen's text and to the
// live region from the first.
function holdProgram() {
  const read = ReadableStreamDefaultReader.prototype.read;
  const held = new Promise((resolve) => { window.lifespanGo = resolve; });
  ReadableStreamDefaultReader.prototype.read = function () {
    return held.then(() => read.call(this));
  };
  window.lifespanChanges = [];
  new MutationObserver((records) => {
    for (const record of records) {
      const where = record.target.closest?.("#output, #spoken") ??
        record.target.parentElement?.closest("#output, #spoken");
      if (!where) continue;
      window.lifespanChanges.push({ where: where.id, type: record.type,
        added: Array.from(record.addedNodes, (node) => node.textContent),
        removed: record.removedNodes.length });
    }
  }).observe(document, { subtree: true, childList: true,
    characterData: true });
  window.lifespanShifts = 0;
  if (PerformanceObserver.supportedEntryTypes.includes("layout-shift")) {
    new PerformanceObserver((entries) => {
      for (const entry of entries.getEntries())
        window.lifespanShifts += entry.value;
    }).observe({ type: "layout-shift", buffered: true });
  }
}

/// Where the screen's text, the field and the rest of the page stand, and
/// what the screen shows.
function screenNow(page) {
  return page.evaluate(() => {
    const box = (element) =>
      JSON.stringify(element.getBoundingClientRect().toJSON());
    const text = document.createRange();
    text.selectNodeContents(document.getElementById("output"));
    return { text: JSON.stringify(text.getBoundingClientRect().toJSON()),
      field: box(document.getElementById("line")),
      ended: box(document.querySelector(".ended")),
      shown: document.getElementById("output").innerText,
      focused: document.activeElement.id };
  });
}

// The first screen, what the program writes before its first read, is in
// the page as the browser parses it; shown and drawn before the program
// runs; once it has run and waits, the screen shows it once, as the
// parser put it there (never taken away, written again or moved), and a
// screen reader is given it once, as the description of the field.
async function firstScreenAhead() {
  const [screen] = readTranscript("typical").screens;
  const html = fs.readFileSync(page, "utf8");
  const browser = await launchBrowser(work);
  try {
    const tab = await browser.newPage();
    const parsed = await tab.evaluate((markup) => {
      const parsedPage = new DOMParser().parseFromString(markup, "text/html");
      return ["output", "asked"].map((id) =>
        parsedPage.getElementById(id).textContent);
    }, html);
    assert.deepEqual(parsed, [screen, screen], "the first screen in the markup");
    const errors = [];
    tab.on("pageerror", (error) => errors.push(String(error)));
    await tab.evaluateOnNewDocument(holdProgram);
    await tab.goto(fileUrl(page));
    await settle(tab);
    const before = await screenNow(tab);
    assert.equal(before.shown, screen, "before the program runs");
    assert.equal(before.focused, "line");
    await tab.evaluate(() => window.lifespanGo());
    await tab.waitForFunction(() =>
      document.getElementById("typing").dataset.state === "waiting");
    await settle(tab);
    assert.deepEqual(await screenNow(tab), before, "once the program waits");
    assert.deepEqual(await tab.evaluate(() => window.lifespanChanges),
      [{ where: "output", type: "childList", added: [screen], removed: 0 }]);
    assert.equal(await tab.evaluate(() => window.lifespanShifts), 0,
      "the layout shifted");
    if (BROWSER === "chromium") {
      const { question, live } = await heardByReader(tab);
      assert.equal(question, screen.trim());
      assert.deepEqual(live.filter(Boolean), []);
    }
    // Whoever leaves the field and comes back finds it describing the
    // first question still.
    await tab.evaluate(() => document.activeElement.blur());
    assert.equal(await tab.$eval("#asked", (asked) => asked.textContent),
      screen, "described on return");
    await tab.focus("#line");
    // And it goes on as ever: the first answer brings the next screen.
    await tab.keyboard.type("Ann");
    await tab.keyboard.press("Enter");
    await tab.waitForFunction((greeting) => document.getElementById("output")
      .textContent.startsWith(greeting), {}, "Hi Ann, This is");
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
}

// A browser that runs no script shows the first screen all the same, and
// says plainly that the page needs JavaScript; not the field, in which
// nothing could be answered. With scripts that notice shows nowhere.
async function withoutScripts() {
  const notice = "This page needs JavaScript to run the program";
  const [screen] = readTranscript("typical").screens;
  for (const scripts of [false, true]) {
    const browser = await launchBrowser(work, { scripts });
    try {
      const tab = await browser.newPage();
      await tab.goto(fileUrl(page));
      const shown = await tab.evaluate(() => ({
        screen: document.getElementById("output").innerText,
        text: document.querySelector("main").innerText,
        field: document.getElementById("line").getClientRects().length,
      }));
      const what = `${scripts ? "with" : "without"} scripts: ${shown.text}`;
      assert.equal(shown.screen, screen, what);
      assert.equal(shown.text.includes(notice), !scripts, what);
      assert.equal(shown.field, scripts ? 1 : 0, what);
    } finally {
      await browser.close();
    }
  }
}

// The remark on a wrong answer and the question asked again: on the
// screen as the program wrote them; to a screen reader two phrases, the
// remark ending in a full stop, as every line given to it that ends in a
// word does (the report's, and the greeting's that goes on in the next):
// in the field's description, which says it the first time, and in the
// live region, which says it again when the same remark and question come
// again.
async function remarkApart() {
  const { input, screens } = readTranscript("exercise_out_of_range");
  // The first answer at the exercise question, outside 0-7, as the next
  // two are.
  const wrong = 5;
  const remark = "Only 0-7 are valid answers.";
  const question =
    "How many times do you get at least 30 minutes of exercise a week? (0-7)";
  const described = (page) =>
    page.$eval("#asked", (asked) => asked.textContent);
  await withPage(async (session) => {
    const { page } = session;
    const answers = input.split("\n");
    for (const answer of answers.slice(0, wrong + 1))
      await session.answer(answer);
    assert.equal((await session.screens()).at(-1), screens[wrong + 1]);
    assert.equal(await described(page), `${remark}\n${question}\n`);
    if (BROWSER === "chromium") {
      assert.equal((await heardByReader(page)).question,
        `${remark} ${question}`);
    }
    await session.answer(answers[wrong + 1]);
    assert.equal((await session.screens()).at(-1), screens[wrong + 2]);
    assert.equal((await saidSoFar(page)).at(-1), `${remark}\n${question}\n`);
    for (const answer of answers.slice(wrong + 2, -2))
      await session.answer(answer);
    assert.equal(await described(page), [
      "Your approximate death date will be: April, 1 2059.",
      "You will live to be 79  years old.",
      "This is the scary part, You only have 55.2027 years left.",
      "You will only be on this world for 20149 more days!!!",
      "Ok, My little program is over, just remember these are approximate " +
        "dates and may be very far off, so don't take them too seriously.",
      "This entire program was coded by Quenbarrow!",
      "(My First useful program! yay for me!)Type 0 To Exit the program",
    ].join("\n"));
  });
}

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

  // A browser without Uint8Array.fromBase64 (Safari before 18.2, Firefox
  // before 133) unpacks the program all the same, and runs it alike.
  async old_base64() {
    const { input, screens } = readTranscript("typical");
    await withPage((session) => answerAll(session, input, screens), {
      prepare: () => { delete Uint8Array.fromBase64; },
    });
  },

  // Names in many scripts, emoji and a family of four joined by ZWJ.
  async scripts() {
    for (const [typed, shown] of NAMES) {
      const input = typicalInput.replace("Ann", typed);
      await withPage((session) =>
        answerAll(session, input, typicalScreensFor(shown)));
    }
    await namesAcrossWrites();
  },

  // Names with conjuncts and emoji: cut and Backspace as Intl.Segmenter.
  async conjuncts() {
    await conjunctsAsSegmented();
  },

  // Every control character a field can hold (C0 but LF and CR, which a
  // field turns into blanks or takes for line ends; DEL; C1), typed and
  // pasted, shows as a terminal's echo shows it (cat -v), in the echo and
  // where the program writes the name back; a tab stays a tab.
  async controls() {
    const c0 = [...Array(0x20).keys()];
    const codes = [...c0, 0x7f, ...c0.map((code) => code + 0x80)]
      .filter((code) => code !== 0x0a && code !== 0x0d);
    const typed = String.fromCharCode(...codes);
    const echoed = "^@^A^B^C^D^E^F^G^H\t^K^L^N^O^P^Q^R^S^T^U^V^W^X^Y^Z^[^\\^]^^^_^?" +
      "M-^@M-^AM-^BM-^CM-^DM-^EM-^FM-^GM-^HM-^IM-^JM-^KM-^LM-^MM-^NM-^OM-^PM-^QM-^R" +
      "M-^SM-^TM-^UM-^VM-^WM-^XM-^YM-^ZM-^[M-^\\M-^]M-^^M-^_";
    const enter = {
      typed: async (session) => {
        const cdp = await session.page.createCDPSession();
        await cdp.send("Input.insertText", { text: typed });
      },
      pasted: (session) => session.paste(typed),
    };
    for (const [how, put] of Object.entries(enter)) {
      await withPage(async (session) => {
        await put(session);
        assert.equal(await session.inputValue(), typed, how);
        await session.enter();
        const [shown] = await session.shownScreens();
        assert.equal(shown, `What is your name?\n${echoed}\n`, how);
        // The name is the first nine characters, each control one.
        const [, greeting] = await session.screens();
        assert.ok(greeting.startsWith("Hi ^@^A^B^C^D^E^F^G^H, This is"),
          `${how}: ${greeting}`);
      });
    }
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
    await backspaceWithCaret();
    await lineFollowsText();
  },

  // Pasted lines are typed one after another, whichever line ends they
  // have (CR LF, a lone CR, LF), each echoed as a line; the last, with no
  // line end, waits on the input line for Enter.
  async paste() {
    const { input, screens } = readTranscript("typical");
    const lines = input.trimEnd().split("\n");
    for (const lineEnd of ["\r\n", "\r", "\n"]) {
      await withPage(async (session) => {
        await session.paste(lines.join(lineEnd));
        assert.equal(await session.inputValue(), "0");
        await session.enter();
        assert.equal(await session.state(), "ended");
        assert.deepEqual(await session.screens(), screens);
        // Each line is echoed as it arrives, as a terminal echoes a paste,
        // before the program has read it.
        const [shown] = await session.shownScreens();
        assert.equal(shown,
          `What is your name?\n${lines.slice(0, -1).join("\n")}\n`);
      });
    }
    await pasteIntoText();
    await pastePastTheEnd();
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
    await enterWhileComposing();
  },

  // After the exit answer the input closes and the focus is on "Start a
  // new run", a button large enough to tap, which Enter presses; a new run
  // starts from nothing, with the focus back in the field.
  async restart() {
    await withPage(async (session) => {
      const { page } = session;
      const focused = () => page.evaluate(() => document.activeElement.id);
      // Only the field and the button take the focus, in that order.
      assert.deepEqual(await page.$$eval("button, input, select, textarea, " +
        "a[href], [tabindex]", (all) => all.map((element) => element.id)),
      ["line", "again"]);
      const { input, screens } = readTranscript("typical");
      await answerAll(session, input, screens);
      assert.equal(await page.$eval("#typing", (form) => form.hidden), true);
      assert.equal(await page.$eval("#status", (s) => s.textContent),
        "Program ended.");
      assert.equal(await focused(), "again");
      const { width, height, text } = await page.$eval("#again", (button) => ({
        ...button.getBoundingClientRect().toJSON(), text: button.textContent,
      }));
      assert.equal(text, "Start a new run");
      assert.ok(width >= 44 && height >= 44, `the button is ${width}x${height}`);
      await watchFocusMoves(page);
      const seen = session.stops;
      await page.keyboard.press("Enter");
      await session.waitForStop(seen);
      await session.forgetScreens();
      assert.equal(await session.shownText(), "What is your name?\n");
      assert.equal(await focused(), "line");
      await checkNewRunFresh(page);
      // The same answers give the same estimate: nothing of the last run
      // (not even the generator's draw) is left.
      await answerAll(session, input, screens);
      // A tap starts one too.
      const again = session.stops;
      await page.$eval("#again", (button) => button.click());
      await session.waitForStop(again);
      assert.equal(await focused(), "line");
    });
  },

  // The keyboard offered fits the answer the program waits for: a text
  // keyboard capitalising each word for the name, a number pad for every
  // number; the Enter key sends either way.
  async keyboard() {
    await withPage(async (session) => {
      const keyboard = () => session.page.$eval("#line", (line) => ({
        mode: line.getAttribute("inputmode"),
        capitals: line.getAttribute("autocapitalize"),
        enter: line.getAttribute("enterkeyhint"),
      }));
      assert.deepEqual(await keyboard(),
        { mode: "text", capitals: "words", enter: "send" });
      const answers = typicalInput.split("\n");
      await session.answer(answers[0]);
      const number = { mode: "numeric", capitals: "off", enter: "send" };
      assert.deepEqual(await keyboard(), number);
      // A number pad may lack the minus and the x: the field still takes
      // them, and the program reads them as it does on a console.
      await session.answer("-0x7C4");
      assert.ok((await session.screens())[2].startsWith("-1988 was a good year"));
      assert.deepEqual(await keyboard(), number);
    });
  },

  // Ctrl-D, with Shift or without: after some text it sends the text
  // without a line end and the input stays open for the rest of the line;
  // on an empty line it ends the input, and every open question gets 0.
  async control_d() {
    for (const shift of [false, true]) {
      await withPage(async (session) => {
        await watchKeysTaken(session.page);
        await session.page.keyboard.type("Ann");
        await session.controlD({ shift });
        assert.deepEqual(await session.page.evaluate(() => window.keysTaken),
          [true]);
        assert.equal(await session.state(), "waiting");
        assert.equal(await session.inputValue(), "");
        assert.equal(await session.shownText(), "What is your name?\nAnn");
        await session.answer("ie");
        assert.ok((await session.screens())[1].startsWith("Hi Annie, This is"));
      });
      const { input, screens } = readTranscript("input_ends_mid_interview");
      await withPage((session) => answerAll(session, input, screens, { shift }));
    }
    // Only Chromium's protocol sends a key press of another layout.
    if (BROWSER === "chromium") await controlDOnLayouts();
  },

  // Lines of every length around the page's chunk, the most a read takes
  // (4096 bytes): a line of that many bytes with its line end, one less,
  // one more, twice as many, and one cut inside a character. Typed and
  // pasted, each is echoed whole, the name is its first nine characters,
  // and a number at the end of a long line of blanks answers the next
  // question, with nothing lost or sent twice at the cut.
  async long_lines() {
    const chunk = 4096;
    const lengths = [1, 9, 10, 11, chunk - 1, chunk, chunk + 1, 2 * chunk - 1,
      2 * chunk, 2 * chunk + 1];
    const names = lengths.map((bytes) => "abcdefghijklmnopqrstuvwxyz"
      .repeat(Math.ceil(bytes / 26)).slice(0, bytes - 1));
    // 4098 bytes, the read's cut falling inside the last é but one.
    names.push(`a${"é".repeat(chunk / 2)}`);
    const send = {
      typed: async (session, text) => {
        const cdp = await session.page.createCDPSession();
        if (text) await cdp.send("Input.insertText", { text });
        await session.enter();
      },
      pasted: async (session, text) => {
        const seen = session.stops;
        await session.paste(`${text}\n`);
        await session.waitForStop(seen);
      },
    };
    await withPage(async (session) => {
      for (const [how, put] of Object.entries(send)) {
        for (const name of names) {
          const bytes = new TextEncoder().encode(name).length + 1;
          const year = `${" ".repeat(Math.max(bytes, 5) - 5)}1980`;
          await session.forgetScreens();
          await put(session, name);
          await put(session, year);
          const shown = await session.shownScreens();
          const screens = await session.screens();
          const what = `${how}, ${bytes} bytes`;
          assert.equal(shown[0], `What is your name?\n${name}\n`, what);
          assert.ok(screens[1].startsWith(
            `Hi ${Array.from(name).slice(0, 9).join("")}, This is`), what);
          assert.equal(shown[1], `${screens[1]}${year}\n`, what);
          assert.ok(screens[2].startsWith("1980 was a good year"), what);
          // Ending the input ends the run; the button starts the next.
          await session.controlD();
          assert.equal(await session.state(), "ended", what);
          const seen = session.stops;
          await session.page.$eval("#again", (button) => button.click());
          await session.waitForStop(seen);
        }
      }
    });
  },

  // One line that answers two questions (the month and the day) is read as
  // on a terminal: the day question, still waiting to be written when the
  // day comes from the same line, shows before the clear, and the next
  // screen starts with "15 Nice.".
  async carried() {
    const { input, screens } = readTranscript("typical");
    await withPage((session) =>
      answerAll(session, input.replace("3\n15\n", "3 15\n"), screens));
  },

  // An error thrown inside the program, not its own end, reaches the page as
  // an uncaught error, where a browser's console and a page's error handler
  // see it.
  async program_error() {
    const browser = await launchBrowser(work);
    const server = await servePage(page);
    try {
      const tab = await browser.newPage();
      await tab.evaluateOnNewDocument(() => {
        const decode = TextDecoder.prototype.decode;
        TextDecoder.prototype.decode = function (bytes, options) {
          if (options?.stream) throw new Error("the screen broke");
          return decode.call(this, bytes, options);
        };
      });
      // Where the error is taken quietly nothing at all happens: the page
      // is given a minute.
      const thrown = new Promise((resolve) => {
        tab.once("pageerror", resolve);
        setTimeout(() => resolve("nothing"), 60000 * SLOWDOWN).unref();
      });
      await tab.goto(server.url);
      assert.match(String(await thrown), /the screen broke/);
    } finally {
      await browser.close();
      await server.close();
    }
  },

  // Text sent with Ctrl-D before the first frame after loading, while the
  // first question is still only the field's description: the screen
  // reader hears the first question once, as that description, and the
  // next as the description changes.
  async early_control_d() {
    await withPage(async (session) => {
      const { page } = session;
      assert.deepEqual(await saidSoFar(page), []);
      assert.equal(await session.shownText(), "What is your name?\nAnn");
      assert.equal((await heardByReader(page)).question, "What is your name?");
      await session.answer("ie");
      assert.deepEqual(await saidSoFar(page), []);
      assert.equal((await heardByReader(page)).question,
        flat(asSpoken(typicalScreensFor("Annie")[1])));
    }, { bypassCSP: true, prepare: () => {
      // As soon as the page has been parsed: before it has loaded, and so
      // before its first frame after that.
      document.addEventListener("DOMContentLoaded", () => {
        const line = document.getElementById("line");
        line.value = "Ann";
        line.dispatchEvent(new KeyboardEvent("keydown", { key: "d",
          code: "KeyD", ctrlKey: true, bubbles: true, cancelable: true }));
      });
    } });
  },

  // An answer given as the page loads, after its load event but before
  // the frame after it (held back here, with every frame asked for from
  // the load on, until the program waits again), with the focus in the
  // field or elsewhere: before that frame a screen reader
  // has not presented the page, and hears what the program asks then as
  // the focused field's description, which is the question just asked; so
  // the live region says nothing of it. After that frame, the next answer's
  // question is the description's where the field has the focus, and the
  // live region's where it has not.
  async early_answer() {
    for (const focused of [true, false]) {
      const prepare = `(${(focusField) => {
        const held = [];
        const request = window.requestAnimationFrame.bind(window);
        let loaded = false;
        window.addEventListener("load", () => { loaded = true; });
        window.requestAnimationFrame = (callback) =>
          (loaded ? held.push(callback) : request(callback));
        document.addEventListener("DOMContentLoaded", () => {
          const form = document.getElementById("typing");
          const output = document.getElementById("output");
          new MutationObserver((records, observer) => {
            if (form.dataset.state !== "waiting" ||
                !output.textContent.startsWith("Hi ")) return;
            observer.disconnect();
            window.requestAnimationFrame = request;
            for (const callback of held) request(callback);
          }).observe(form, { attributes: true });
          // After the page's own load listener.
          window.addEventListener("load", () => {
            const line = document.getElementById("line");
            if (focusField) {
              line.focus();
            } else {
              // Where the page itself holds the focus, no autofocus moves it.
              document.body.tabIndex = -1;
              document.body.focus();
            }
            const data = new DataTransfer();
            data.setData("text/plain", "Ann\n");
            line.dispatchEvent(new ClipboardEvent("paste",
              { clipboardData: data, bubbles: true, cancelable: true }));
          });
        });
      }})(${focused})`;
      await withPage(async (session) => {
        const { page } = session;
        const what = focused ? "focused" : "focus elsewhere";
        const greeting = typicalScreensFor("Ann")[1];
        assert.deepEqual(await saidSoFar(page), [], what);
        const early = await heardByReader(page);
        assert.deepEqual([early.focused, early.question],
          [focused, flat(asSpoken(greeting))], what);
        const seen = session.stops;
        await session.paste("1980\n");
        await session.waitForStop(seen);
        const month = readTranscript("typical").screens[2];
        assert.deepEqual(await saidSoFar(page), focused ? [] : [month], what);
        assert.equal((await heardByReader(page)).question, flat(month), what);
      }, { bypassCSP: true, prepare });
    }
  },

  // The first screen in the page as it is parsed, and once only.
  async first_screen() {
    await firstScreenAhead();
    await withoutScripts();
  },

  // The remark and the question after it, two phrases to a screen reader.
  async phrases() {
    await remarkApart();
  },

  // Where the focus is shows: the focused field, and at the end the "Start
  // a new run" button, has an outline all round, at least 2 px, whose
  // colour stands out from what is behind it by 3:1 at least, in the light
  // scheme, the dark and forced colours; the button's stands apart from its
  // border, so that it does not pass for a thicker border. Unfocused, the
  // field's underline alone shows where to type, and the button has no
  // outline.
  async focus_look() {
    const looks = [
      ["light", [{ name: "prefers-color-scheme", value: "light" }]],
      ["dark", [{ name: "prefers-color-scheme", value: "dark" }]],
      ["forced colours", [{ name: "forced-colors", value: "active" }]],
    ];
    await withPage(async (session) => {
      const { page } = session;
      const look = (id) => page.$eval(`#${id}`, (element) => {
        const style = getComputedStyle(element);
        return { outline: style.outlineStyle,
          width: parseFloat(style.outlineWidth), colour: style.outlineColor,
          offset: parseFloat(style.outlineOffset),
          under: style.borderBottomStyle,
          behind: getComputedStyle(document.body).backgroundColor };
      });
      const lookOf = async (id, name) => {
        await page.focus(`#${id}`);
        const focused = await look(id);
        const what = `${id}, ${name}: ${JSON.stringify(focused)}`;
        assert.equal(focused.outline, "solid", what);
        assert.ok(focused.width >= 2, what);
        const ratio = contrast(focused.colour, focused.behind);
        assert.ok(ratio >= 3, `${what}, ${ratio}`);
        await page.evaluate(() => document.activeElement.blur());
        return { focused, unfocused: await look(id) };
      };
      // Puppeteer's own emulation knows no forced colours; Chromium's does.
      const cdp = await page.createCDPSession();
      for (const [name, features] of looks) {
        await cdp.send("Emulation.setEmulatedMedia", { features });
        const { unfocused } = await lookOf("line", name);
        assert.deepEqual([unfocused.outline, unfocused.under],
          ["none", "solid"], name);
      }
      await session.paste(typicalInput);
      await page.waitForFunction(() =>
        document.getElementById("typing").dataset.state === "ended");
      for (const [name, features] of looks) {
        await cdp.send("Emulation.setEmulatedMedia", { features });
        const { focused, unfocused } = await lookOf("again", name);
        assert.ok(focused.offset > 0, `${name}: ${JSON.stringify(focused)}`);
        assert.equal(unfocused.outline, "none", name);
      }
    });
  },

  // Under the text spacing of WCAG's 1.4.12 the field shows all its text,
  // typed before the spacing is set or after it, a name with blanks too.
  async text_spacing() {
    await withPage(async (session) => {
      const { page } = session;
      await page.keyboard.type("Annabelle-Marie");
      await page.evaluate((rules) => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync(rules);
        document.adoptedStyleSheets = [sheet];
      }, TEXT_SPACING);
      assert.equal(await page.$eval("#line", (field) =>
        getComputedStyle(field).lineHeight), "24px", "the spacing is not set");
      assert.deepEqual(await fieldShowsAll(page),
        { scrolled: 0, hidden: 0 }, "Annabelle-Marie");
      await page.keyboard.type(" de la Cruz y Vega");
      assert.deepEqual(await fieldShowsAll(page),
        { scrolled: 0, hidden: 0 }, "Annabelle-Marie de la Cruz y Vega");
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
      await selectOnScreen(session, "Hi Ann, This");
    });
  },

  // A window shorter than the screen, as a phone's with its keyboard up.
  async scrolling() {
    for (const anchoring of [true, false]) await scrolledIntoSight(anchoring);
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

  // The page's policy lets run only its own script and style, named by
  // their hashes: no inline code of anyone else's, no form sent anywhere,
  // no base that moves where the page's links go.
  async policy() {
    const html = fs.readFileSync(page, "utf8");
    const policy = html.match(
      /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1];
    const directives = new Map(policy.split(/;\s*/)
      .map((directive) => directive.split(/\s+/))
      .map(([name, ...values]) => [name, values]));
    const hashOf = (text) => `'sha256-${crypto.createHash("sha256")
      .update(text, "utf8").digest("base64")}'`;
    const inline = (tag) => [...html.matchAll(
      new RegExp(`<${tag}>([^]*?)</${tag}>`, "g"))].map((found) => found[1]);
    assert.deepEqual(directives.get("default-src"), ["'none'"]);
    assert.deepEqual(directives.get("script-src"),
      [...inline("script").map(hashOf), "'wasm-unsafe-eval'"]);
    assert.deepEqual(directives.get("style-src"), inline("style").map(hashOf));
    assert.deepEqual(directives.get("form-action"), ["'none'"]);
    assert.deepEqual(directives.get("base-uri"), ["'none'"]);
    // So a script or a style that someone slips into the page is refused.
    await withPage(async (session) => {
      const refused = await session.page.evaluate(() => {
        const script = document.createElement("script");
        script.textContent = "window.slipped = true;";
        document.body.append(script);
        const style = document.createElement("style");
        style.textContent = "#output { visibility: hidden; }";
        document.head.append(style);
        return { script: window.slipped === undefined,
          style: getComputedStyle(document.getElementById("output"))
            .visibility === "visible" };
      });
      assert.deepEqual(refused, { script: true, style: true });
      session.errors.length = 0; // each refusal is reported as an error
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
        if (size === "phone") {
          // With the field unfocused, as when the phone's keyboard is
          // put away, where to type still shows.
          await session.page.evaluate(() => document.activeElement.blur());
          const { line, under } = await session.page.$eval("#line", (field) => ({
            line: parseFloat(getComputedStyle(field).borderBottomWidth),
            under: getComputedStyle(field).borderBottomStyle,
          }));
          assert.ok(line >= 1 && under !== "none", `${line}px ${under}`);
          await fits("name-unfocused");
          await session.page.focus("#line");
        } else {
          // Lines of at most 80 characters on a wide screen, as on a
          // terminal, measured by the width of the text's own characters.
          const columns = await session.page.evaluate(() => {
            const text = document.getElementById("output").firstChild;
            const one = document.createRange();
            one.setStart(text, 0);
            one.setEnd(text, 1);
            const screen = document.querySelector(".screen");
            return screen.getBoundingClientRect().width /
              one.getBoundingClientRect().width;
          });
          assert.ok(columns <= 80.5 && columns >= 79.5, `${columns} columns`);
        }
        // One font for all the page's text.
        const fonts = await session.page.$$eval("#output, #line, #status, #again",
          (all) => all.map((element) => getComputedStyle(element).fontFamily));
        assert.equal(new Set(fonts).size, 1, fonts.join(" | "));
        for (const answer of answers.slice(0, 12)) await session.answer(answer);
        await fits("current-day");
        await session.answer(answers[12]);
        await fits("report");
        await screenLooks(session, size, viewport);
      }, { viewport });
    }
  },

  // axe-core finds nothing wrong, in the light scheme and the dark, with a
  // question on screen, a full screen, and the end of the run.
  async accessibility() {
    const axePath = requirePackage.resolve("axe-core");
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
        // A screen reader finds the input by its name, with the focus in
        // it, within an application, whose focus Orca 48 presents however
        // little Firefox has yet told of the field; neither the screen nor
        // the form is a region that it names.
        const nodes = [];
        const walk = (node, within) => {
          nodes.push({ ...node, within });
          node.children?.forEach((child) =>
            walk(child, [...within, node.role]));
        };
        walk(await page.accessibility.snapshot({ interestingOnly: false }),
          []);
        assert.ok(nodes.some((node) => node.role === "textbox" &&
          node.name === "Your answer" && node.focused &&
          node.within.includes("application")), JSON.stringify(nodes));
        assert.deepEqual(nodes.filter((node) =>
          ["log", "form"].includes(node.role)), [], scheme);
        const answers = typicalInput.split("\n");
        for (const answer of answers.slice(0, 12)) await session.answer(answer);
        await audit("last screen of questions");
        await session.answer(answers[12]);
        await session.answer(answers[13]);
        await audit("ended");
      }, { bypassCSP: true });
    }
  },

  // What a screen reader is given at each stage: in the typical run, in
  // one where wrong answers bring a remark and the question again three
  // times, with answers ahead of their questions, and with the focus off
  // the field.
  async described() {
    for (const transcript of ["typical", "exercise_out_of_range"])
      await describedAtEveryStage(transcript);
    await describedAhead();
    await saidWithoutTheFocus();
  },
};

if (!checks[check]) {
  console.error(`unknown check ${check}`);
  process.exit(2);
}
await checks[check]();
