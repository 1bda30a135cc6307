#pragma once
// The sixty fixed quests and the placeholder quest 0 ("INIT") that stands in
// for an unknown number. Stateless: it only fills a QuestData it is handed.

#include "Data/QuestData.h"

class QuestMaster {
public:
    QuestMaster() = delete;

    static int getLastQuestIndex() { return 60; }
    // Fills quest with the row of questNo, the name in the language of the
    // global language flag at the time of the call. An unknown number logs
    // and fills quest 0.
    static void setQuestData(int questNo, QuestData* quest);
    // The same with the language given: english true for the English name.
    static void setQuestData(int questNo, QuestData* quest, bool english);
};
