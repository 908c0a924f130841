/*
 * Splits text into grapheme clusters, one code point at a time, and keeps a prefix that ends on a
 * cluster border. ClusterCut::take asks GraphemeBreaker::startsCluster, which looks up both break
 * properties in a table of packed runs, judges the boundary against the state left by earlier code
 * points, then moves that state on. Code points must therefore arrive in text order, and a cut
 * that has returned false must be given no more: its breaker has already moved past the refused
 * one.
 */
#include "console/unicode/GraphemeBreak.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace lifespan {
namespace {

// A run of code points that share both properties, packed in four bytes:
// its first code point (21 bits) above the conjunct property (2 bits) and
// the break property (4 bits). The table is the greater part of the page's
// program.
class GraphemeRun {
public:
  constexpr GraphemeRun(char32_t first, GraphemeBreak property,
                        ConjunctBreak conjunct = ConjunctBreak::None)
      : packed_(static_cast<std::uint32_t>(first) << kConjunctShift |
                static_cast<std::uint32_t>(conjunct) << kPropertyBits |
                static_cast<std::uint32_t>(property)) {}

  constexpr char32_t first() const { return packed_ >> kConjunctShift; }
  constexpr GraphemeBreak property() const {
    return static_cast<GraphemeBreak>(packed_ & kPropertyMask);
  }
  constexpr ConjunctBreak conjunct() const {
    return static_cast<ConjunctBreak>((packed_ >> kPropertyBits) &
                                      kConjunctMask);
  }

private:
  static constexpr unsigned kPropertyBits = 4;
  static constexpr unsigned kConjunctBits = 2;
  static constexpr unsigned kConjunctShift = kPropertyBits + kConjunctBits;
  static constexpr std::uint32_t kPropertyMask = (1U << kPropertyBits) - 1;
  static constexpr std::uint32_t kConjunctMask = (1U << kConjunctBits) - 1;
  // An enumerator too large for its field would spill into the bits above it and corrupt the
  // neighbouring value.
  static_assert(static_cast<std::uint32_t>(
                    GraphemeBreak::ExtendedPictographic) <= kPropertyMask);
  static_assert(static_cast<std::uint32_t>(ConjunctBreak::Extend) <=
                kConjunctMask);

  std::uint32_t packed_;
};

#include "console/unicode/GraphemeBreakTable.inc"

bool isControlLike(GraphemeBreak property) {
  return property == GraphemeBreak::Control || property == GraphemeBreak::CR ||
         property == GraphemeBreak::LF;
}

bool isHangulAfterL(GraphemeBreak property) {
  return property == GraphemeBreak::L || property == GraphemeBreak::V ||
         property == GraphemeBreak::LV || property == GraphemeBreak::LVT;
}

/// The run that \p codePoint lies in; past U+10FFFF, one of Other and None.
GraphemeRun runOf(char32_t codePoint) {
  constexpr GraphemeRun kBeyond(0, GraphemeBreak::Other);
  // Finds the first run that starts past the code point; the one before it holds the point. With
  // runs starting at 10 and 20, 19 steps back to the first and 20 to the second. The table must be
  // in ascending order for this.
  const auto run = std::upper_bound(
      kGraphemeRuns.begin(), kGraphemeRuns.end(), codePoint,
      [](char32_t point, const GraphemeRun &r) { return point < r.first(); });
  // Without the upper limit the last run would stretch over invalid values; without the second
  // test std::prev would step before the table.
  if (codePoint > 0x10FFFF || run == kGraphemeRuns.begin())
    return kBeyond;
  return *std::prev(run);
}

} // namespace

GraphemeBreak graphemeBreakOf(char32_t codePoint) {
  return runOf(codePoint).property();
}

ConjunctBreak conjunctBreakOf(char32_t codePoint) {
  return runOf(codePoint).conjunct();
}

bool GraphemeBreaker::isBoundary(GraphemeBreak next,
                                 ConjunctBreak nextConjunct) const {
  using enum GraphemeBreak;
  const GraphemeBreak prev = previous_;
  if (prev == CR && next == LF) // GB3
    return false;
  // Comes after the CR LF test, which it would otherwise split, and before the Extend rule, so a
  // mark after a control starts its own cluster.
  if (isControlLike(prev) || isControlLike(next)) // GB4, GB5
    return true;
  if (prev == L && isHangulAfterL(next)) // GB6
    return false;
  if ((prev == LV || prev == V) && (next == V || next == T)) // GB7
    return false;
  if ((prev == LVT || prev == T) && next == T) // GB8
    return false;
  if (next == Extend || next == ZWJ || next == SpacingMark) // GB9, GB9a
    return false;
  if (prev == Prepend) // GB9b
    return false;
  if (nextConjunct == ConjunctBreak::Consonant &&
      conjunct_ == Conjunct::AfterLinker) // GB9c
    return false;
  if (pictographicJoiner_ && next == ExtendedPictographic) // GB11
    return false;
  // Indicators pair off: of four in a row, the second joins the first, the third starts a new
  // cluster and the fourth joins it.
  if (prev == RegionalIndicator && next == RegionalIndicator) // GB12, GB13
    return !oddRegionalIndicators_;
  return true; // GB999
}

GraphemeBreaker::Conjunct GraphemeBreaker::conjunctAfter(Conjunct before,
                                                         ConjunctBreak next) {
  switch (next) {
  case ConjunctBreak::Consonant:
    return Conjunct::AfterConsonant;
  case ConjunctBreak::Linker:
    // A linker counts once a consonant has come before it; Extend then keeps the state, so
    // consonant, linker, extend, consonant stays one cluster.
    return before == Conjunct::Outside ? Conjunct::Outside
                                       : Conjunct::AfterLinker;
  case ConjunctBreak::Extend:
    return before;
  case ConjunctBreak::None:
    break;
  }
  return Conjunct::Outside;
}

bool GraphemeBreaker::startsCluster(char32_t codePoint) {
  using enum GraphemeBreak;
  const GraphemeRun run = runOf(codePoint);
  const GraphemeBreak next = run.property();
  const bool starts = !started_ || isBoundary(next, run.conjunct()); // GB1
  started_ = true;

  conjunct_ = conjunctAfter(conjunct_, run.conjunct());
  // Must read inPictographic_ before the next statement updates it, since a ZWJ clears that flag.
  pictographicJoiner_ = inPictographic_ && next == ZWJ;
  inPictographic_ =
      next == ExtendedPictographic || (inPictographic_ && next == Extend);
  oddRegionalIndicators_ =
      next == RegionalIndicator &&
      !(oddRegionalIndicators_ && previous_ == RegionalIndicator);
  previous_ = next;
  return starts;
}

ClusterCut::ClusterCut(std::size_t maxClusters) : maxClusters_(maxClusters) {}

bool ClusterCut::take(std::string_view bytes, char32_t codePoint) {
  if (breaker_.startsCluster(codePoint)) {
    // Checked at a cluster start, so marks still join the last allowed character: with a limit of
    // 1, e and U+0301 are kept and a following x is refused.
    if (clusters_ == maxClusters_)
      return false;
    ++clusters_;
    clusterStart_ = kept_.size();
    clusterCodePoints_ = 0;
  }
  // An overlong cluster is removed whole, not left in part: after "ab", the text shrinks back to
  // two bytes.
  if (clusterCodePoints_ == kMaxClusterCodePoints) {
    kept_.resize(clusterStart_);
    return false;
  }
  kept_ += bytes;
  ++clusterCodePoints_;
  return true;
}

const std::string &ClusterCut::kept() const { return kept_; }

} // namespace lifespan
