#pragma once
// A grid of pictures on the game's night background with a label under
// each, for looking over the whole cast at the size the game shows it.

#include <cairo.h>

#include <string>
#include <vector>

namespace figures {

class ContactSheet {
  public:
    ContactSheet(int columns, int cell) : columns_(columns), cell_(cell) {}
    // A row break before the next picture.
    void NewRow();
    void Add(cairo_surface_t* picture, std::string label);
    bool Write(const std::string& path) const;

  private:
    struct Entry {
        cairo_surface_t* picture;
        std::string label;
        int row, col;
    };
    int columns_, cell_;
    int row_ = 0, col_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace figures
