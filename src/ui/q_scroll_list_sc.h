#pragma once
// A list on screen: a component on the content node of a scrolling area.
// updateView turns dataList into cells, reusing the content node's children
// by position; the first child, as stored in the layout, is the template.
// Copies are made only when the data outgrows the children; nothing is ever
// destroyed, and children beyond the data stay hidden.

#include <any>
#include <stdexcept>
#include <vector>

#include "platform/component.h"
#include "ui/cell_sc.h"

class QScrollListSc : public vl::ComponentOf<QScrollListSc> {
public:
    QScrollListSc() = default;
    QScrollListSc(const QScrollListSc& o) : vl::ComponentOf<QScrollListSc>(o) {}

    // Takes the template (also called by panels that need it at once).
    void OnCreate() override;
    // Every activation hides all the rows until the next refresh.
    void OnActivate() override;
    void updateView();

    template <class T>
    T* getCell(int i) {
        CellSc* c = viewList.at(static_cast<size_t>(i));
        T* t = dynamic_cast<T*>(c);
        if (c && !t) throw std::bad_cast();
        return t;
    }
    // The i-th data entry as a T; an empty entry gives T{} (none).
    template <class T>
    T getData(int i) {
        const std::any& a = dataList.at(static_cast<size_t>(i));
        if (!a.has_value()) return T{};
        return std::any_cast<T>(a);
    }

    std::vector<std::any> dataList;
    std::vector<CellSc*> viewList;
    CellCallback onInit;
    CellCallback onCellClk;
    vl::Node* firstCell = nullptr;
};
