#ifndef LIFESPAN_CONSOLE_UNICODE_GRAPHEMEBREAK_H
#define LIFESPAN_CONSOLE_UNICODE_GRAPHEMEBREAK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lifespan {

/// The grapheme cluster break property of a code point, with
/// Extended_Pictographic as one more value (no code point has both).
enum class GraphemeBreak : std::uint8_t {
  Other,
  CR,
  LF,
  Control,
  Extend,
  ZWJ,
  RegionalIndicator,
  Prepend,
  SpacingMark,
  L,
  V,
  T,
  LV,
  LVT,
  ExtendedPictographic
};

/// The Indic_Conjunct_Break property of a code point: the consonants,
/// viramas and marks from which GB9c makes one conjunct.
enum class ConjunctBreak : std::uint8_t { None, Consonant, Linker, Extend };

/// The property of \p codePoint; Other for anything past U+10FFFF.
[[nodiscard]] GraphemeBreak graphemeBreakOf(char32_t codePoint);

/// The conjunct property of \p codePoint; None for anything past U+10FFFF.
[[nodiscard]] ConjunctBreak conjunctBreakOf(char32_t codePoint);

/// Finds where one user-perceived character ends and the next begins, as
/// Unicode 17.0's extended grapheme clusters do (UAX #29, GB1 to GB999),
/// one code point at a time: it needs no look-ahead, only what came before.
class GraphemeBreaker {
public:
  /// True when a cluster starts at \p codePoint (always for the first one),
  /// false when it goes on the cluster before it. Then takes it in.
  [[nodiscard]] bool startsCluster(char32_t codePoint);

private:
  /// Where the code points so far stand in GB9c's consonant, then
  /// [Extend Linker]* with at least one linker.
  enum class Conjunct : std::uint8_t { Outside, AfterConsonant, AfterLinker };

  [[nodiscard]] static Conjunct conjunctAfter(Conjunct before,
                                              ConjunctBreak next);
  [[nodiscard]] bool isBoundary(GraphemeBreak next,
                                ConjunctBreak nextConjunct) const;

  bool started_ = false;
  GraphemeBreak previous_ = GraphemeBreak::Other;
  /// Inside Extended_Pictographic Extend*, up to the previous code point.
  bool inPictographic_ = false;
  /// The previous code point is a ZWJ that follows such a sequence (GB11).
  bool pictographicJoiner_ = false;
  /// How many regional indicators stand right before, odd or even (GB12).
  bool oddRegionalIndicators_ = false;
  Conjunct conjunct_ = Conjunct::Outside;
};

/// Keeps the first few user-perceived characters (extended grapheme
/// clusters) of a text that arrives one code point at a time. A cluster of
/// more than kMaxClusterCodePoints code points, which only a long run of
/// combining marks makes, ends the text before it, so what is kept stays
/// small whatever comes.
class ClusterCut {
public:
  static constexpr std::size_t kMaxClusterCodePoints = 32;

  explicit ClusterCut(std::size_t maxClusters);

  /// Takes the code point \p codePoint, written as \p bytes; false when the
  /// text is complete without it, with this and all that follows left out,
  /// so the reading stops there.
  [[nodiscard]] bool take(std::string_view bytes, char32_t codePoint);

  /// The clusters kept, the last one as far as it has come.
  [[nodiscard]] const std::string &kept() const;

private:
  GraphemeBreaker breaker_;
  std::size_t maxClusters_;
  std::size_t clusters_ = 0;
  std::string kept_;
  /// Where the last cluster begins in kept_.
  std::size_t clusterStart_ = 0;
  std::size_t clusterCodePoints_ = 0;
};

} // namespace lifespan

#endif
