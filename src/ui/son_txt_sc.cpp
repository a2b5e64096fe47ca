/*
 * Finds the label at creation and looks again in SetTxt while it is missing; without one the text
 * is dropped.
 */
#include "ui/son_txt_sc.h"

#include "platform/node.h"

void SonTxtSc::OnCreate() { Txt = node()->GetComponentInChildren<vl::Text>(true); }

void SonTxtSc::SetTxt(const std::string& s) {
    if (!Txt) Txt = node()->GetComponentInChildren<vl::Text>(true);
    if (Txt) Txt->SetText(s);
}
