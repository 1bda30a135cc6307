#pragma once
// Writes a node tree as JSON for --dump-tree: for every node its kind, tag,
// drawing order, geometry, opacity, colour, visibility and flip, and its text
// and font (with where its lines stand, "textBounds") or its picture and
// texture rectangle; menus with their items' enabled flags. For debugging and
// tests from outside the process. Always valid JSON: a NaN or an infinity is
// written as null, broken UTF-8 as U+FFFD.

#include <string>

namespace engine {
class Node;
}

std::string dumpTree(const engine::Node* root);

// The class name of a node (demangled), such as "Title" or "engine::Sprite".
std::string nodeClassName(const engine::Node* node);
