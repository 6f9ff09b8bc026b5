#include "screen/RedrawOnResize.h"

#include <utility>

namespace pyx {

RedrawOnResize::RedrawOnResize(Console& console, Covers covers, std::function<void()> draw)
    : console_(console), covers_(covers), draw_(std::move(draw)), beneath_(console.redraws_) {
  console_.redraws_ = this;
}

// The screens are scopes, so the newest is always the one that ends.
RedrawOnResize::~RedrawOnResize() { console_.redraws_ = beneath_; }

void RedrawOnResize::redraw(const std::function<void()>& restoreColours) const {
  if (covers_ == Covers::Part && beneath_ != nullptr) beneath_->redraw(restoreColours);
  restoreColours();
  draw_();
}

}  // namespace pyx
