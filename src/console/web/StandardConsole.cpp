#include "console/StandardConsole.h"

#include <emscripten/emscripten.h>

// The page's own script keeps a terminal in Module.term: a screen that shows
// bytes as UTF-8, a line editor that hands back what the person sent, and a
// way to say that the program has stopped listening. These forward to it.
// While a read waits the program is suspended (Asyncify) and the page goes
// on running; nothing calls into the program until the line is there.
EM_JS(void, lifespan_page_write, (const char *bytes, std::size_t size),
      { Module.term.write(HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, lifespan_page_clear, (), { Module.term.clear(); });
EM_JS(void, lifespan_page_close, (), { Module.term.close(); });
EM_JS(void, lifespan_page_expect, (bool number),
      { Module.term.expect(number ? "number" : "text"); });
EM_ASYNC_JS(std::size_t, lifespan_page_read, (char *buffer, std::size_t size), {
  const line = await Module.term.read(size);
  HEAPU8.set(line, buffer);
  return line.length;
});

namespace lifespan {
namespace {

/// What the person sends from the page's input line, as a terminal in
/// cooked mode hands it over: at most one line a read, its line feed
/// included; nothing at all once they have ended the input.
class PageInput final : public InputSource {
public:
  // The page offers the keyboard that fits: a number pad for a number.
  void expectAnswer(AnswerKind kind) override {
    lifespan_page_expect(kind == AnswerKind::Number);
  }

  std::size_t read(char *buffer, std::size_t size) override {
    return lifespan_page_read(buffer, size);
  }
};

// The page's screen takes everything it is given, for as long as it is open.
class PageOutput final : public OutputSink {
public:
  bool write(std::string_view bytes) override {
    lifespan_page_write(bytes.data(), bytes.size());
    return true;
  }
};

bool clearPage(OutputSink & /*out*/) {
  lifespan_page_clear();
  return true;
}

} // namespace

// The page shows text, not a terminal's control sequences: a control
// character that someone typed would show as nothing, or as a box, so it
// is written the way a terminal's echo writes it.
StandardConsole openStandardConsole() {
  return {std::make_unique<PageInput>(),
          std::make_unique<PageOutput>(),
          {clearPage, true, true}};
}

void closeStandardConsole() { lifespan_page_close(); }

} // namespace lifespan
