/*
 * Records what probe nodes and scenes go through in one log shared by the whole process. Enter
 * events are written before the base class call and exit events after it, so a scene's exit
 * follows its children's. An update is counted and logged before its callback runs, so the
 * callback sees the new count.
 */
#include "EngineFixture.h"

namespace enginetest {

ProbeLog& probes() {
    static ProbeLog log;
    return log;
}

ProbeNode* ProbeNode::create(std::string name) {
    ProbeNode* node = engine::createWithInit<ProbeNode>();
    node->name = std::move(name);
    return node;
}

void ProbeNode::onEnter() {
    probes().events.push_back(name + ".enter");
    engine::Node::onEnter();
}

void ProbeNode::onExit() {
    engine::Node::onExit();
    probes().events.push_back(name + ".exit");
}

void ProbeNode::update(float dt) {
    ++updates;
    lastDt = dt;
    probes().events.push_back(name + ".update");
    if (onUpdate) onUpdate();
}

ProbeScene* ProbeScene::create(std::string name) {
    ProbeScene* scene = engine::createWithInit<ProbeScene>();
    scene->name = std::move(name);
    return scene;
}

void ProbeScene::onEnter() {
    probes().events.push_back(name + ".enter");
    engine::Scene::onEnter();
}

void ProbeScene::onExit() {
    engine::Scene::onExit();
    probes().events.push_back(name + ".exit");
}

}  // namespace enginetest
