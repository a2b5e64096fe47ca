/*
 * Fills a label from layout-file properties, handing each reader the value the label already holds
 * as the fallback for a property that is not given.
 */
#include "platform/text.h"

#include "platform/prop_reader.h"

namespace vl {

void Text::Load(const nlohmann::json& props) {
    LoadGraphic(props);
    text_ = PropReader::String(props, "text", text_);
    fontSize_ = PropReader::Int(props, "size", fontSize_);
    // A size of 0 or below ends the load here, before weight, alignment, wrapping and spacing are
    // read.
    if (fontSize_ <= 0)
        throw PropError("size", "expected a font size above 0, got " + std::to_string(fontSize_));
    bold_ = PropReader::Bool(props, "bold", bold_);
    hAlign_ = PropReader::Enum<HAlign>(
        props, "align",
        {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}, hAlign_);
    vAlign_ = PropReader::Enum<VAlign>(
        props, "valign",
        {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}}, vAlign_);
    wrap_ = PropReader::Bool(props, "wrap", wrap_);
    lineSpacing_ = PropReader::Float(props, "lineSpacing", lineSpacing_);
}

}  // namespace vl
