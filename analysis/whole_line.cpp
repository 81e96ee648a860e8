/*
 * Runs the domain, the limits at its ends and the asymptotes in that order, each step taking the
 * results before it, then writes them as text lines or JSON.
 */
#include "whole_line.h"

#include "limits_text.h"

namespace analysis {

WholeLine StudyWholeLine(const fcalcd::Reading& reading, const std::atomic<bool>* cancel) {
  WholeLine w;
  const auto stopped = [&] { return cancel != nullptr && cancel->load(std::memory_order_relaxed); };
  w.domain = FindNaturalDomain(reading, cancel);
  if (stopped() || w.domain.outcome == NaturalDomain::Cancelled) {
    w.cancelled = true;
    return w;
  }
  w.limits = LimitsAtDomainEnds(reading, w.domain, cancel);
  if (stopped()) {
    w.cancelled = true;
    return w;
  }
  w.asymptotes = FindAsymptotes(reading, w.domain, w.limits, cancel);
  // A stop this late keeps the asymptotes already returned, but marks them as possibly incomplete.
  w.cancelled = stopped();
  return w;
}

std::vector<std::string> WholeLineLines(const WholeLine& w, char separator) {
  std::vector<std::string> lines{DomainLine(w.domain, separator)};
  for (const Limit& l : w.limits) lines.push_back(LimitLine(l, separator));
  for (const Asymptote& a : w.asymptotes) lines.push_back(AsymptoteLine(a, separator));
  // An empty list proves there are none only if the domain was found and no stop cut the search
  // short.
  if (w.asymptotes.empty() && w.domain.outcome == NaturalDomain::Found && !w.cancelled)
    lines.push_back("Nessun asintoto");
  return lines;
}

std::string WholeLineJsonFields(const WholeLine& w) {
  // Bare fields without braces, for the caller to set inside an object; the cancelled flag is not
  // among them.
  return "\"natural_domain\": " + NaturalDomainJson(w.domain) + ", \"limits\": " +
         LimitsJson(w.limits) + ", \"asymptotes_line\": " + AsymptotesJson(w.asymptotes);
}

}  // namespace analysis
