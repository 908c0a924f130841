// ESLint's configuration for the project's JavaScript: the page's own
// script, the node programs that make and check the page, and the
// benchmark's. scripts/lint runs the ESLint that tests/web/package-lock.json
// pins, which scripts/setup installs with the page's other npm packages in
// the folder that LIFESPAN_NPM_PACKAGES names
// (cmake/modules/NpmPackages.cmake).

import { createRequire } from "node:module";
import path from "node:path";

const packages = process.env.LIFESPAN_NPM_PACKAGES;
if (!packages) {
  throw new Error("LIFESPAN_NPM_PACKAGES names no folder of npm packages");
}
const require = createRequire(path.join(packages, "package.json"));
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
