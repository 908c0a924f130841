// Makes the page, one file that fetches nothing, from what emcc linked:
//   node make_page.mjs TERSER SHELL SCRIPT GLUE DEFLATED NOTICES PAGE
// TERSER is the folder of node's terser package, SHELL the page's markup
// (page.html), SCRIPT its own script (page.js), GLUE emscripten's run-time
// code, DEFLATED the program's WebAssembly in zlib's deflate format, NOTICES
// the licences the page carries, and PAGE the page to write.
//
// The WebAssembly goes in as base64, for the page to unpack with the
// browser's DecompressionStream; emscripten's code and the page's are
// minified together as one script. The page's policy then names that
// script and the style by their hashes, the only ones it lets run.

import crypto from "node:crypto";
import fs from "node:fs";
import { createRequire } from "node:module";

const [terserFolder, shellFile, scriptFile, glueFile, deflatedFile,
  noticesFile, pageFile] = process.argv.slice(2);
if (!pageFile) {
  console.error(
    "usage: make_page.mjs TERSER SHELL SCRIPT GLUE DEFLATED NOTICES PAGE");
  process.exit(2);
}
const { minify } = createRequire(import.meta.url)(terserFolder);
const read = (file) => fs.readFileSync(file, "utf8");

/// Puts `value` where `mark` stands in `text`, which must hold it once.
function fill(text, mark, value) {
  const parts = text.split(mark);
  if (parts.length !== 2) throw new Error(`${mark} is not in the text once`);
  return parts[0] + value + parts[1];
}

const hashOf = (text) => `'sha256-${crypto.createHash("sha256")
  .update(text, "utf8").digest("base64")}'`;

const packed = fs.readFileSync(deflatedFile).toString("base64");
const source = `${read(glueFile)}\n${fill(read(scriptFile), "@PROGRAM@", packed)}`;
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
let page = fill(shell, "<!--NOTICES-->", `<!--\n${notices}-->`);
page = fill(page, "@SCRIPT_HASH@", hashOf(code));
page = fill(page, "@STYLE_HASH@", hashOf(style));
page = fill(page, "@SCRIPT@", code);
fs.writeFileSync(pageFile, page);
