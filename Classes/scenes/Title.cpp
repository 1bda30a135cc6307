#include "scenes/Title.h"

Title* Title::create() { return createScreen<Title>(); }

engine::Scene* Title::scene() { return sceneWith<Title>(); }

bool Title::init() { return GameBase::init(); }
