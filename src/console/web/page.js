"use strict";
/* global startLifespan -- emscripten's code, ahead of this script */
// The page is the program's terminal: its screen shows what the program
// writes, and its input line is a terminal's cooked mode, edited here and
// sent a line at a time. The program itself reads bytes and writes bytes.
(() => {
  const output = document.getElementById("output");
  const form = document.getElementById("typing");
  const line = document.getElementById("line");
  const fit = document.getElementById("fit");
  const asked = document.getElementById("asked");
  const spoken = document.getElementById("spoken");
  const status = document.getElementById("status");
  const again = document.getElementById("again");
  const encoder = new TextEncoder();
  const endOfInput = new Uint8Array(0);

  // The first frame, drawn from the page as it came, which holds the first
  // screen: the program starts after it, so that compiling and running it
  // never holds that frame back.
  const drawn = new Promise((resolve) =>
    requestAnimationFrame(() => setTimeout(resolve)));
  // The program's WebAssembly, deflated, in base64, in a block after this
  // script that no browser runs, so that neither the parser nor the script
  // engine reads through it before the first screen is in the document;
  // unpacked once that screen is drawn, and kept for every new run. Read
  // straight from the stream: a Blob or a Response in between each cost
  // more time than the unpacking.
  const program = drawn.then(async () => {
    const packed = document.getElementById("program").textContent;
    const unpacking = new DecompressionStream("deflate");
    const writer = unpacking.writable.getWriter();
    writer.write(Uint8Array.fromBase64 ? Uint8Array.fromBase64(packed)
      : Uint8Array.from(atob(packed), (c) => c.charCodeAt(0)));
    writer.close();
    const pieces = [];
    let size = 0;
    for (const reader = unpacking.readable.getReader(); ;) {
      const { done, value } = await reader.read();
      if (done) break;
      pieces.push(value);
      size += value.length;
    }
    const bytes = new Uint8Array(size);
    pieces.reduce((at, piece) => (bytes.set(piece, at), at + piece.length), 0);
    return bytes;
  });

  let decoder;
  let sent;
  let reader;
  let expected;
  let composing = false;
  let scrollPending = false;
  // What the program wrote since it last stopped to wait, or since the last
  // clear: the question it asks when it next stops.
  let question = "";
  // What the page shows of the first run before the program has written
  // it: its first screen, which the build put into the page, on the screen
  // and as the field's description, so that it shows as the page is
  // parsed. The program writes it once more, and the page keeps it as it
  // stands.
  let ahead = output.textContent;
  // Whether the page has loaded and been drawn: a screen reader announces
  // the changes to a live region from then on, not before.
  let heard = false;
  // Made at the first Backspace: loading the break rules takes longer than
  // the whole program takes to start.
  let graphemes;

  // A control character shows as a terminal's echo shows it: ESC as ^[,
  // DEL as ^?, U+009B as M-^[. A tab stays a tab.
  function asEchoed(text) {
    // eslint-disable-next-line no-control-regex -- they are what it finds
    return text.replace(/[\0-\x08\x0a-\x1f\x7f-\x9f]/g, (c) => {
      const code = c.charCodeAt(0);
      return (code >= 0x80 ? "M-^" : "^") +
        String.fromCharCode((code & 0x7f) ^ 0x40);
    });
  }

  // The field grows with what is typed, so the cursor follows the text: its
  // width is that of a copy of the text beside it, one cell longer, which
  // any letter or word spacing widens alike.
  function fitLine() {
    fit.textContent = `${line.value} `;
  }

  // Keeps where to type (or, at the end, the button) in sight: once a
  // frame, however many writes the frame saw, since each scroll lays the
  // page out.
  function scrollLater() {
    if (scrollPending) return;
    scrollPending = true;
    requestAnimationFrame(() => {
      scrollPending = false;
      (form.hidden ? again : line).scrollIntoView({ block: "nearest" });
    });
  }

  // What the program writes goes on the screen and into the question.
  function show(text) {
    if (ahead.startsWith(text)) {
      ahead = ahead.slice(text.length);
      return;
    }
    ahead = "";
    output.append(text);
    question += text;
    scrollLater();
  }

  // Gives a screen reader the question, when the program stops to wait or
  // ends. The field describes it, always the question just asked, which a
  // screen reader speaks as it changes under the focus and reads again
  // where the person asks where they are (the first one as it presents the
  // focused field, once the page has loaded). Where that description does
  // not tell of it (the focus is elsewhere, or the same remark and question
  // come again, which change nothing) and the page has been presented, a
  // live region says it: holding that alone, so that it is spoken alone,
  // whatever a browser makes of a region whose text grows, and nothing
  // named or with a role to be spoken before it. Never both, which a
  // screen reader would speak twice.
  function ask() {
    if (!question) return;
    const said = asPhrases(question);
    const unchanged = asked.textContent === said;
    asked.textContent = said;
    if (heard && (unchanged || document.activeElement !== line))
      spoken.replaceChildren(said);
    question = "";
  }

  // Each line a phrase of its own: a speech synthesizer runs lines into one
  // another, the remark "Only 0-7 are valid answers" into the question it
  // asks again, so a line that ends in a word ends in a full stop where
  // only a screen reader reads it. (Lines in elements of their own reach
  // Orca as one event each, which it takes out of order in Chromium and
  // some of which it drops in Firefox.)
  function asPhrases(text) {
    return text.replace(/([\p{L}\p{N}])\n/gu, "$1.\n");
  }

  // What the live region said goes once it is answered, or the screen is
  // cleared, so that a screen reader reading the page finds there no
  // question already answered.
  function hush() {
    spoken.replaceChildren();
  }

  // What the person typed stands on the screen, as a terminal's echo does,
  // but a screen reader does not read it back to them.
  function echo(text) {
    const span = document.createElement("span");
    span.className = "echo";
    span.ariaHidden = "true";
    span.textContent = text;
    output.append(span);
    scrollLater();
  }

  // What the program does, for whoever styles or drives the page: starting,
  // running, waiting for a line, or ended.
  function setState(state) {
    form.dataset.state = state;
  }

  // Hands the waiting read what was sent first: one line at most, and no
  // more than it has room for; the rest waits for the next read.
  function deliver() {
    if (!reader || sent.length === 0) return;
    const { resolve, room } = reader;
    reader = null;
    setState("running");
    const first = sent[0];
    if (first.length <= room) sent.shift();
    else sent[0] = first.subarray(room);
    resolve(first.subarray(0, room));
  }

  // A line answers the question; text sent without a line end leaves it
  // open, as the program waits for the rest.
  function send(text, lineEnd) {
    echo(asEchoed(text) + (lineEnd ? "\n" : ""));
    if (lineEnd) hush();
    sent.push(encoder.encode(lineEnd ? `${text}\n` : text));
    deliver();
  }

  function takeLine() {
    const text = line.value;
    line.value = "";
    fitLine();
    return text;
  }

  // A phone's keyboard for the answer the program waits for: letters, the
  // first of each word capital, for a name; a number pad for a number.
  function offerKeyboard() {
    const number = expected === "number";
    line.inputMode = number ? "numeric" : "text";
    line.autocapitalize = number ? "off" : "words";
  }

  const term = {
    write(bytes) {
      const text = decoder.decode(bytes, { stream: true });
      if (text) show(text);
    },
    clear() {
      output.replaceChildren();
      question = "";
      hush();
      window.scrollTo(0, 0);
    },
    expect(kind) {
      expected = kind;
    },
    read(room) {
      return new Promise((resolve) => {
        reader = { resolve, room };
        offerKeyboard();
        setState("waiting");
        deliver();
        if (reader) ask();
      });
    },
    close() {
      const rest = decoder.decode();
      if (rest) show(rest);
      // The button takes the focus before the field goes, so that it never
      // falls back to the page.
      again.hidden = false;
      again.focus({ preventScroll: true });
      form.hidden = true;
      setState("ended");
      // The end is said with whatever the program wrote last, in one change
      // to the live region, which Orca 48 never drops as a repeat, as it
      // drops a status that changes within a tenth of a second of the text
      // that the closing form takes away.
      status.textContent = "Program ended.";
      if (question && !question.endsWith("\n")) question += "\n";
      question += status.textContent;
      ask();
      // A new run's field describes nothing until its first question.
      asked.textContent = "";
      scrollLater();
    },
  };

  // A run, from the screen that shows: the first run's first screen, or
  // none.
  function startRun() {
    decoder = new TextDecoder();
    sent = [];
    reader = null;
    expected = "text";
    status.textContent = "";
    form.hidden = false;
    takeLine();
    offerKeyboard();
    setState("running");
    Promise.all([program, drawn]).then(([wasmBinary]) =>
      startLifespan({ term, wasmBinary, quit }));
  }

  // main returns to the page at its first read, and emscripten ends that
  // call by throwing an ExitStatus, which delays the first question: the
  // first throw in a page costs more than a millisecond. Nothing follows
  // that throw, so where emscripten takes Module.quit (Debian 12's 3.1.6
  // does, Debian 13's 3.1.69 no longer) the call ends by returning
  // instead; any other error goes up as before.
  function quit(status, thrown) {
    if (thrown?.name !== "ExitStatus") throw thrown;
  }

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    if (!composing) send(takeLine(), true);
  });

  // Ctrl-D ends the input on an empty line; after some text it sends that
  // text without a line end, as a terminal does.
  line.addEventListener("keydown", (event) => {
    if (event.isComposing || composing) return;
    if (!event.ctrlKey || event.altKey || event.metaKey) return;
    // The D as the layout names it, or where the layout has no Latin
    // letters, the key where D stands on most keyboards.
    const latin = /^[a-z]$/i.test(event.key);
    if (latin ? event.key.toLowerCase() !== "d" : event.code !== "KeyD") return;
    event.preventDefault();
    const text = takeLine();
    if (text) {
      send(text, false);
      return;
    }
    sent.push(endOfInput);
    hush();
    deliver();
  });

  // Backspace takes the last character as a reader sees it: a letter with
  // its accents, a flag, an emoji with its skin tone. Browsers take one
  // code point of some of them.
  line.addEventListener("beforeinput", (event) => {
    if (event.inputType !== "deleteContentBackward") return;
    if (event.isComposing || composing || !("Segmenter" in Intl)) return;
    const caret = line.selectionStart;
    if (caret === 0 || caret !== line.selectionEnd) return;
    graphemes ??= new Intl.Segmenter(undefined, { granularity: "grapheme" });
    let start = 0;
    for (const { index } of graphemes.segment(line.value.slice(0, caret)))
      start = index;
    event.preventDefault();
    line.setRangeText("", start, caret, "end");
    fitLine();
  });

  line.addEventListener("input", fitLine);
  line.addEventListener("compositionstart", () => { composing = true; });
  line.addEventListener("compositionend", () => {
    composing = false;
    fitLine();
  });

  // Pasted lines are typed one after another, whichever line ends they
  // have; a last piece without a line end stays on the input line.
  line.addEventListener("paste", (event) => {
    event.preventDefault();
    const text = event.clipboardData?.getData("text/plain") ?? "";
    const pieces = text.replace(/\r\n?/g, "\n").split("\n");
    const before = line.value.slice(0, line.selectionStart);
    const after = line.value.slice(line.selectionEnd);
    const last = pieces.pop();
    if (pieces.length > 0) pieces[0] = before + pieces[0];
    for (const piece of pieces) send(piece, true);
    const kept = pieces.length > 0 ? last : before + last;
    line.value = kept + after;
    line.setSelectionRange(kept.length, kept.length);
    fitLine();
  });

  // A click or tap on the screen goes back to typing, unless it selected
  // text to copy.
  document.addEventListener("click", (event) => {
    if (form.hidden || event.target === again) return;
    if (!window.getSelection().isCollapsed) return;
    line.focus({ preventScroll: true });
  });

  // A new run: the field takes the focus back from the button, which then
  // goes.
  again.addEventListener("click", () => {
    form.hidden = false;
    line.focus({ preventScroll: true });
    again.hidden = true;
    output.replaceChildren();
    question = "";
    hush();
    startRun();
  });
  startRun();

  // The first question is in the page as it is parsed, on the screen and
  // as the field's description: a screen reader hears it so when it
  // presents the focused field, as the page has loaded. What the
  // description cannot tell later, the live region says.
  window.addEventListener("load", () => requestAnimationFrame(() =>
    setTimeout(() => { heard = true; })), { once: true });
})();
