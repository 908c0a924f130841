// Makes the page, one file that fetches nothing, from what emcc linked:
//   node make_page.mjs TERSER SHELL SCRIPT GLUE DEFLATED NOTICES PAGE
// TERSER is the folder of node's terser package, SHELL the page's markup
// (page.html), SCRIPT its own script (page.js), GLUE emscripten's run-time
// code, DEFLATED the program's WebAssembly in zlib's deflate format, NOTICES
// the licences the page carries, and PAGE the page to write.
//
// The WebAssembly goes in as base64, in a block of its own after the
// script, for the page to unpack with the browser's DecompressionStream;
// emscripten's code and the page's are minified together as one script.
// The page's policy then names that script and the style by their hashes,
// the only ones it lets run. The program's first screen, what it writes
// before its first read, goes into the markup, so that a browser shows it
// as it parses the page: the program itself writes it here, run under node
// as the page runs it.

import crypto from "node:crypto";
import fs from "node:fs";
import { createRequire } from "node:module";
import vm from "node:vm";
import zlib from "node:zlib";

const [terserFolder, shellFile, scriptFile, glueFile, deflatedFile,
  noticesFile, pageFile] = process.argv.slice(2);
if (!pageFile) {
  console.error(
    "usage: make_page.mjs TERSER SHELL SCRIPT GLUE DEFLATED NOTICES PAGE");
  process.exit(2);
}
const { minify } = createRequire(import.meta.url)(terserFolder);
const read = (file) => fs.readFileSync(file, "utf8");

/// Puts `value` where `mark` stands in `text`, which must hold it `times`
/// times.
function fill(text, mark, value, times = 1) {
  const parts = text.split(mark);
  if (parts.length !== times + 1) {
    throw new Error(`${mark} is not in the text ${times} times`);
  }
  return parts.join(value);
}

/// What the program writes before its first read, from emscripten's code
/// `glue` and the WebAssembly `wasmBinary`, run in a context of its own
/// with a terminal that keeps what it is given and never answers. The
/// context is the window that emscripten's checks look for.
async function firstScreen(glue, wasmBinary) {
  const start = vm.runInNewContext(
    `var window = globalThis;\n${glue}\nstartLifespan`, { console });
  const decoder = new TextDecoder();
  let screen = "";
  let stopped;
  const waiting = new Promise((resolve) => { stopped = resolve; });
  const term = {
    write(bytes) { screen += decoder.decode(bytes, { stream: true }); },
    clear() { screen = ""; },
    expect() {},
    read() {
      stopped();
      return new Promise(() => {});
    },
    close: () => stopped(),
  };
  // As on the page: main returns at the first read, with an ExitStatus.
  const quit = (status, thrown) => {
    if (thrown?.name !== "ExitStatus") throw thrown;
  };
  start({ term, wasmBinary, quit });
  await waiting;
  return screen + decoder.decode();
}

const escapeHtml = (text) => text.replace(/[&<>]/g,
  (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;" })[c]);

const hashOf = (text) => `'sha256-${crypto.createHash("sha256")
  .update(text, "utf8").digest("base64")}'`;

const deflated = fs.readFileSync(deflatedFile);
const packed = deflated.toString("base64");
const glue = read(glueFile);
const screen = await firstScreen(glue, zlib.inflateSync(deflated));
if (!screen) throw new Error("the program writes nothing before its first read");
const source = `${glue}\n${read(scriptFile)}`;
const { code } = await minify(source, {
  ecma: 2020,
  toplevel: true,
  compress: { passes: 2 },
  format: { comments: false },
});
if (/<\/script|<!--/i.test(code)) throw new Error("the script would end early");

const notices = read(noticesFile);
if (notices.includes("-->")) throw new Error("the notices would end early");
const shell = read(shellFile);
const style = shell.match(/<style>([^]*?)<\/style>/)[1];
// The markup's own comments are for whoever edits it, not for a browser
// to read through.
let page = shell.replace(/<!--(?!NOTICES-->)[^]*?-->\n?/g, "");
page = fill(page, "<!--NOTICES-->", `<!--\n${notices}-->`);
// On the screen, and as the question the field describes.
page = fill(page, "@FIRST_SCREEN@", escapeHtml(screen), 2);
page = fill(page, "@SCRIPT_HASH@", hashOf(code));
page = fill(page, "@STYLE_HASH@", hashOf(style));
page = fill(page, "@SCRIPT@", code);
page = fill(page, "@PROGRAM@", packed);
fs.writeFileSync(pageFile, page);
