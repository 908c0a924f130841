// The page in headless Chromium, driven as a person drives it: answers typed
// as key strokes once the program waits for them, the screen read back.

import { spawn } from "node:child_process";
import { once } from "node:events";
import fs from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

// The repository's top.
const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)),
  "..", "..");

// The npm packages that tests/web/package-lock.json pins, which
// scripts/setup installs into the user's cache, in the folder that
// LIFESPAN_NPM_PACKAGES names (cmake/modules/NpmPackages.cmake).
const PACKAGES = process.env.LIFESPAN_NPM_PACKAGES;
if (!PACKAGES) {
  throw new Error("LIFESPAN_NPM_PACKAGES names no folder of npm packages");
}
export const requirePackage =
  createRequire(path.join(PACKAGES, "package.json"));
const puppeteer = requirePackage("puppeteer-core");

// Chromium by default; LIFESPAN_BROWSER=firefox with LIFESPAN_FIREFOX for
// Firefox, driven over WebDriver BiDi.
export const BROWSER = process.env.LIFESPAN_BROWSER || "chromium";
const EXECUTABLES = {
  chromium: process.env.LIFESPAN_CHROMIUM || "/usr/bin/chromium",
  firefox: process.env.LIFESPAN_FIREFOX || "/usr/bin/firefox-esr",
};

// How long the browser may take over anything asked of it: a minute, and
// LIFESPAN_SLOWDOWN times that where the build says its programs run slower.
// Only a page that hangs takes so long, even on a machine busy with other
// builds.
const SLOWDOWN = Number(process.env.LIFESPAN_SLOWDOWN || 1);
const LIMIT_MS = 60000 * SLOWDOWN;

// A program that makes no progress for this long while the check waits for
// it has stopped: a process of the browser has used this much processor
// time meanwhile (the program loops, and the page answers nothing), or the
// page has answered every look this long without changing (the program
// waits for what it was given, or for nothing). A step of a run takes
// milliseconds of either.
const STALL_MS = 10000 * SLOWDOWN;
const LOOK_MS = 1000;
// Linux counts processor time in /proc in ticks of USER_HZ.
const TICKS_A_SECOND = 100;

/// A short folder of the check's own, outside the build tree, for the
/// sockets of the browser (a socket's path holds 107 bytes), which
/// tests/support/socket-folder makes and, should the check be killed,
/// removes with whatever still runs marked with it (LIFESPAN_SOCKETS).
async function socketFolder() {
  const made = spawn(path.join(ROOT, "tests", "support", "socket-folder"),
    [], { stdio: ["ignore", "pipe", "inherit"] });
  let printed = "";
  made.stdout.setEncoding("utf8").on("data", (piece) => { printed += piece; });
  await once(made.stdout, "end");
  const code = made.exitCode ?? (await once(made, "exit"))[0];
  const folder = printed.trim();
  if (code !== 0 || !folder) throw new Error(`no socket folder (${code})`);
  process.once("exit", () => fs.rmSync(folder,
    { recursive: true, force: true }));
  return folder;
}

/// The browser with its home and caches in `work`, inside the build tree,
/// and a profile there of its own, removed once the browser has gone; its
/// runtime and temporary folders, where Chromium has its SingletonSocket,
/// are a short one of its own.
export async function launchBrowser(work) {
  const home = path.join(work, "home");
  fs.mkdirSync(home, { recursive: true });
  const sockets = await socketFolder();
  // Never one profile for one browser after another: when Firefox takes
  // more than 5 s to close, puppeteer's close() returns while it is still
  // putting the profile's user.js back, and the next launch finds that
  // file half moved (ENOENT).
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  // Chromium's sandbox refuses to start as root; as anyone else it stays.
  const asRoot = process.getuid?.() === 0;
  const browser = await puppeteer.launch({
    browser: BROWSER === "firefox" ? "firefox" : "chrome",
    executablePath: EXECUTABLES[BROWSER],
    headless: true,
    // A loaded machine, building other presets beside, may start it slowly.
    timeout: 2 * LIMIT_MS,
    protocolTimeout: 3 * LIMIT_MS,
    userDataDir: profile,
    args: BROWSER === "chromium" && asRoot ? ["--no-sandbox"] : [],
    env: {
      ...process.env,
      HOME: home,
      XDG_CONFIG_HOME: path.join(home, ".config"),
      XDG_CACHE_HOME: path.join(home, ".cache"),
      XDG_RUNTIME_DIR: sockets,
      TMPDIR: sockets,
      LIFESPAN_SOCKETS: sockets,
    },
  });
  // What cannot be removed of the profile stays in the build tree,
  // harmless; of the sockets' folder, it goes when the check ends.
  browser.process().once("exit", () => {
    fs.rm(profile, { recursive: true, force: true, maxRetries: 5 }, () => {});
    fs.rm(sockets, { recursive: true, force: true, maxRetries: 5 }, () => {});
  });
  return browser;
}

/// Serves `file` alone at http://127.0.0.1:<port>/, and records every path
/// asked for.
export async function servePage(file) {
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    if (request.url !== "/") {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    asked,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export function fileUrl(file) {
  return pathToFileURL(file).href;
}

// Installed before the page's own script: records each screen as the clear
// takes it away (the program's text only, not the echo of what was typed)
// and each text put into the page's live region, which a screen reader
// announces; and counts the times the program stopped running: to wait for
// a line, or at its end.
function watchScreens() {
  window.lifespanWatch = { screens: [], shown: [], stops: 0, said: [] };
  const programText = (nodes) => Array.from(nodes)
    .filter((node) => node.nodeType === Node.TEXT_NODE)
    .map((node) => node.data).join("");
  new MutationObserver((records) => {
    for (const record of records) {
      if (record.type === "attributes" && record.oldValue === "running")
        window.lifespanWatch.stops += 1;
      if (record.type === "childList" && record.target.id === "spoken" &&
          record.addedNodes.length > 0) {
        window.lifespanWatch.said.push(Array.from(record.addedNodes)
          .map((node) => node.textContent).join(""));
      }
      // A clear takes the screen away and puts nothing in its place.
      if (record.type === "childList" && record.target.id === "output" &&
          record.removedNodes.length > 0 && record.addedNodes.length === 0) {
        window.lifespanWatch.screens.push(programText(record.removedNodes));
        window.lifespanWatch.shown.push(Array.from(record.removedNodes)
          .map((node) => node.textContent).join(""));
      }
    }
  }).observe(document, {
    subtree: true, childList: true, attributes: true,
    attributeFilter: ["data-state"], attributeOldValue: true,
  });
}

/// The processor ticks that `pid` and each process below it have used, by
/// its id and the time it started (which tells it from a later one of the
/// same id).
function ticksFrom(pid) {
  const stats = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, "latin1");
      stats.set(Number(name), stat.slice(stat.lastIndexOf(")") + 2)
        .split(" "));
    } catch {
      // The process has gone.
    }
  }
  const from = stats.has(pid) ? [pid] : [];
  for (let at = 0; at < from.length; ++at) {
    for (const [child, fields] of stats) {
      if (Number(fields[1]) === from[at]) from.push(child);
    }
  }
  return new Map(from.map((one) => {
    const fields = stats.get(one);
    return [`${one}@${fields[19]}`, Number(fields[11]) + Number(fields[12])];
  }));
}

/// What changes as the program makes progress: its state, its stops, what
/// the screen and the input line show.
function progressShown() {
  return JSON.stringify([document.getElementById("typing")?.dataset.state,
    window.lifespanWatch?.stops, document.getElementById("output")?.innerHTML,
    document.getElementById("line")?.value]);
}

const NO_ANSWER = Symbol("no answer");

/// Looks at the page and at the browser's processes every LOOK_MS until
/// stopped; `stalled` rejects, saying why, once the program has stopped
/// making progress (see STALL_MS), and the browser is ended then, so that
/// whatever the check waits on fails at once.
function watchForStall(page, browserPid, what) {
  let stopped = false;
  let timer;
  let looking = null;
  let shown = NO_ANSWER;
  let unchangedSince = Date.now();
  let ticksAtChange = ticksFrom(browserPid);
  const stalled = new Promise((resolve, reject) => {
    const look = async () => {
      const ticks = ticksFrom(browserPid);
      looking ??= page.evaluate(progressShown).catch(() => NO_ANSWER)
        .finally(() => { looking = null; });
      const now = await Promise.race([looking,
        new Promise((answer) => setTimeout(answer, LOOK_MS, NO_ANSWER))]);
      if (stopped) return;
      if (now === NO_ANSWER) {
        unchangedSince = Date.now();
      } else if (now !== shown) {
        shown = now;
        unchangedSince = Date.now();
        ticksAtChange = ticks;
      }
      const spentMs = Math.max(0, ...[...ticks].map(([key, used]) =>
        used - (ticksAtChange.get(key) ?? 0))) * 1000 / TICKS_A_SECOND;
      const unchangedMs = Date.now() - unchangedSince;
      let why = null;
      if (spentMs >= STALL_MS) {
        why = `a process of the browser has used ${Math.round(spentMs /
          1000)} s of processor time with the page unchanged: the program ` +
          "loops";
      } else if (unchangedMs >= STALL_MS) {
        why = `the page has answered for ${Math.round(unchangedMs / 1000)} ` +
          "s without changing: the program waits for what it was given, " +
          "or for nothing";
      }
      if (!why) {
        timer = setTimeout(look, LOOK_MS);
        return;
      }
      for (const key of ticks.keys()) {
        try {
          process.kill(Number(key.split("@")[0]), "SIGKILL");
        } catch {
          // It has ended already.
        }
      }
      reject(new Error(`${what}: ${why}`));
    };
    timer = setTimeout(look, LOOK_MS);
  });
  return {
    stalled,
    stop: () => {
      stopped = true;
      clearTimeout(timer);
    },
  };
}

/// One page of the browser, opened at `url`, with its requests counted.
/// `bypassCSP` lets a check add its own script (axe) beside the page's,
/// which the page's policy would refuse; `prepare` runs before the page's
/// own script, to make the browser one of another kind.
export async function openPage(browser, url,
  { viewport, bypassCSP, prepare } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(LIMIT_MS);
  if (viewport) await page.setViewport(viewport);
  if (bypassCSP) await page.setBypassCSP(true);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  const requests = [];
  const errors = [];
  page.on("request", (request) => requests.push(request.url()));
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.evaluateOnNewDocument(watchScreens);
  await page.goto(url);
  const session = new Session(page, requests, errors, browser.process().pid);
  await session.waitForStop(0);
  return session;
}

export class Session {
  constructor(page, requests, errors, browserPid) {
    this.page = page;
    this.requests = requests;
    this.errors = errors;
    this.browserPid = browserPid;
    this.stops = 0;
  }

  /// What `action` gives, where the program, which it has given all it
  /// waits for, makes progress; an error that says why where it stops.
  async watched(what, action) {
    const watch = watchForStall(this.page, this.browserPid, what);
    try {
      return await Promise.race([action(), watch.stalled]);
    } finally {
      watch.stop();
    }
  }

  /// Waits until the program has stopped more than `seen` times.
  waitForStop(seen = this.stops) {
    return this.watched("waiting for the program to stop",
      () => this.#stopsAfter(seen));
  }

  async #stopsAfter(seen) {
    await this.page.waitForFunction(
      (count) => window.lifespanWatch.stops > count, {}, seen);
    this.stops = await this.page.evaluate(() => window.lifespanWatch.stops);
  }

  state() {
    return this.page.$eval("#typing", (form) => form.dataset.state);
  }

  /// The screens that clears have taken away, and the one showing now.
  async screens() {
    return this.page.evaluate(() => {
      const now = Array.from(document.getElementById("output").childNodes)
        .filter((node) => node.nodeType === Node.TEXT_NODE)
        .map((node) => node.data).join("");
      return [...window.lifespanWatch.screens, now];
    });
  }

  /// Everything the screen shows now, what was typed included.
  shownText() {
    return this.page.$eval("#output", (output) => output.textContent);
  }

  /// Starts the record of cleared screens afresh.
  forgetScreens() {
    return this.page.evaluate(() => {
      window.lifespanWatch.screens = [];
      window.lifespanWatch.shown = [];
    });
  }

  /// What the screens that clears have taken away showed, typing included.
  shownScreens() {
    return this.page.evaluate(() => window.lifespanWatch.shown);
  }

  inputValue() {
    return this.page.$eval("#line", (line) => line.value);
  }

  /// Types `text` key by key, then Enter, and waits for the program to stop.
  answer(text) {
    return this.watched(`answering ${JSON.stringify(text)}`, async () => {
      await this.page.keyboard.type(text);
      await this.#enter();
    });
  }

  enter() {
    return this.watched("Enter", () => this.#enter());
  }

  async #enter() {
    const seen = this.stops;
    await this.page.keyboard.press("Enter");
    await this.#stopsAfter(seen);
  }

  /// Ctrl-D, or with `shift` Ctrl-Shift-D.
  controlD({ shift = false } = {}) {
    return this.watched(shift ? "Ctrl-Shift-D" : "Ctrl-D", async () => {
      const seen = this.stops;
      const held = shift ? ["Control", "Shift"] : ["Control"];
      for (const key of held) await this.page.keyboard.down(key);
      await this.page.keyboard.press("KeyD");
      for (const key of held.reverse()) await this.page.keyboard.up(key);
      await this.#stopsAfter(seen);
    });
  }

  /// Pastes `text` into the input line as a clipboard paste does.
  paste(text) {
    return this.page.$eval("#line", (line, pasted) => {
      const data = new DataTransfer();
      data.setData("text/plain", pasted);
      line.dispatchEvent(new ClipboardEvent("paste", {
        clipboardData: data, bubbles: true, cancelable: true,
      }));
    }, text);
  }
}
