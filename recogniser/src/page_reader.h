#pragma once

#include <optional>
#include <string>

#include "answer_writer.h"
#include "engine_pool.h"
#include "thread_budget.h"

namespace nelto::recogniser {

// Reads one page file with `own`, and with as many more recognisers from the
// pool as the page holds helpers, each on a thread of its own. With helpers, the layout is
// analysed once and the text lines are dealt out, each read on its own
// (single-line mode on the line's picture). While the layout is analysed, a
// helper glances at a reduced copy of the page (a piece of its longest line
// read both ways) for the way it stands; a first round of the longest lines,
// read that way, confirms it, so that a turned page is read once, its lines
// turned upright. Without helpers, or for a page of one line,
// the page is read in one pass, then judged, and read again turned when it
// does not read upright. Nothing when the image cannot be read.
std::optional<Answer> readPage(TesseractRecogniser& own, EnginePool& pool, const RecogniserSetup& setup,
                               const std::string& imagePath, PageThreads& threads);

}  // namespace nelto::recogniser
