/*
 * Two separate ways to make a node appear or vanish: Show and Hide switch its active state,
 * ShowScale and HideScale only its local scale.
 */
#include "shell/some_ex_fun.h"

#include "platform/node.h"

vl::Node* SomeExFun::Show(vl::Node* node) {
    if (node) node->SetActive(true);
    return node;
}

vl::Node* SomeExFun::Hide(vl::Node* node) {
    if (node) node->SetActive(false);
    return node;
}

vl::Node* SomeExFun::ShowScale(vl::Node* node) {
    if (node) node->SetLocalScale(vl::Vec3::One());
    return node;
}

vl::Node* SomeExFun::HideScale(vl::Node* node) {
    if (node) node->SetLocalScale(vl::Vec3::Zero());
    return node;
}
