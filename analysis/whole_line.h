// The study's part over the whole real line, in one call: the natural
// domain, the limits at its ends and the asymptotes they give, with the
// report's lines and the JSON's fields. The view's own study (X min to
// X max) is a separate thing; this one does not depend on the view.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "asymptotes.h"
#include "engine/reading.h"
#include "domain_limits.h"
#include "natural_domain.h"

namespace analysis {

struct WholeLine {
  NaturalDomain domain;
  std::vector<Limit> limits;
  std::vector<Asymptote> asymptotes;
  bool cancelled = false;  // `cancel` was seen: what is here is not all
};

// About a second at most; `cancel` is looked at between the steps.
WholeLine StudyWholeLine(const fcalcd::Reading& reading, const std::atomic<bool>* cancel = nullptr);

// The report's lines, one per item: "Dominio: x ≠ 1", then one per limit,
// then one per asymptote ("Nessun asintoto" where there is none).
std::vector<std::string> WholeLineLines(const WholeLine& w, char separator);

// "\"natural_domain\": {...}, \"limits\": [...], \"asymptotes_line\": [...]",
// to be put inside the study's JSON object.
std::string WholeLineJsonFields(const WholeLine& w);

}  // namespace analysis
