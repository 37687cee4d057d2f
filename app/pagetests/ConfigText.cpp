/*
 * Empties the shared settings document before parsing the given text into it.
 */
#include "ConfigText.h"

#include "AppConfig.h"

void LoadConfigText(const std::string& text)
{
    theAppConfig.GetDocument().reset();
    theAppConfig.LoadBuffer(text.data(), text.size());
}
