#pragma once
// Walks the characters of a document's runs from a place on, each measured in its own run's style
// (pushed while the walk is in that run and popped when it leaves it). Used by the layout's
// measures and the character hit tests.
#include <vector>

#include "gump/html_document.h"
#include "render/unicode_font.h"

class HtmlRunWalker {
 public:
  HtmlRunWalker(const std::vector<HtmlRun>& runs, int run, int position) : runs_(runs), run_(run), pos_(position) {
    Settle();
  }
  ~HtmlRunWalker() { Leave(); }
  HtmlRunWalker(const HtmlRunWalker&) = delete;
  HtmlRunWalker& operator=(const HtmlRunWalker&) = delete;

  bool Done() const { return run_ < 0 || run_ >= static_cast<int>(runs_.size()); }
  int Run() const { return run_; }
  int Position() const { return pos_; }
  char16_t Char() const { return runs_[static_cast<std::size_t>(run_)].text[static_cast<std::size_t>(pos_)]; }
  // The character after this one, across runs; 0 at the end of the text.
  char16_t Next() const {
    for (std::size_t r = static_cast<std::size_t>(run_), p = static_cast<std::size_t>(pos_) + 1; r < runs_.size(); ++r, p = 0)
      if (p < runs_[r].text.size()) return runs_[r].text[p];
    return 0;
  }
  int Advance() const { return metrics_.MeasuredAdvance(Char()); }
  void Step() {
    ++pos_;
    Settle();
  }

 private:
  // Moves past the ends of runs to the next character, entering its run's style.
  void Settle() {
    while (!Done() && pos_ >= static_cast<int>(runs_[static_cast<std::size_t>(run_)].text.size())) {
      ++run_;
      pos_ = 0;
    }
    if (Done() || run_ == entered_) return;
    Leave();
    UnicodePushStyle(runs_[static_cast<std::size_t>(run_)].style);
    metrics_ = UnicodeRunMetrics::Current();
    entered_ = run_;
  }
  void Leave() {
    if (entered_ < 0) return;
    UnicodePopStyle();
    entered_ = -1;
  }

  const std::vector<HtmlRun>& runs_;
  int run_;
  int pos_;
  int entered_ = -1;
  UnicodeRunMetrics metrics_{nullptr, 0, 0};
};
