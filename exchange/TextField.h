#pragma once

#include <string>

// An element of the calling window whose text the title-block operations read and set.
class TextField {
 public:
  virtual ~TextField() = default;
  virtual std::string text() const = 0;
  virtual void setText(const std::string& text) = 0;
};
