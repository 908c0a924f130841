// ESLint's configuration for the project's JavaScript: the page's own
// script, the node programs that make and check the page, and the
// benchmark's. scripts/lint runs the ESLint that tests/web/package-lock.json
// pins, installed with its packages in build/npm by scripts/setup.

import { createRequire } from "node:module";

const require = createRequire(
  new URL("build/npm/package.json", import.meta.url));
const js = require("@eslint/js");
const globals = require("globals");

export default [
  // Build trees: emscripten's code and the npm packages among them.
  { ignores: ["build/"] },
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: "error" },
  },
  // The page's script, a classic script inside the page.
  {
    files: ["src/console/web/page.js"],
    languageOptions: {
      sourceType: "script",
      globals: globals.browser,
    },
  },
  // Node's ES modules; the checks' functions that run in the page read the
  // browser's globals too.
  {
    files: ["**/*.mjs"],
    languageOptions: {
      sourceType: "module",
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
