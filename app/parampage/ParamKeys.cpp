/*
 * Moves a parameter record to and from the attributes of one XML element. Loading and saving build
 * the threshold names with the same two key functions, so a key that is written is also the key
 * looked up later. Thresholds travel as text with two decimals, so a value with more digits comes
 * back rounded.
 */
#include "ParamKeys.h"

#include "ValueConvert.h"

#include <stdio.h>
#include <string.h>

namespace {

// "%.2f" of any finite or infinite value, in a buffer sized for it.
std::string FormatThreshold(double value)
{
    // With a null buffer and size 0, snprintf only measures: 12.5 gives 5, the length of "12.50"
    // without its terminator.
    const int length = snprintf(nullptr, 0, "%.2f", value);
    if (length <= 0)
        return std::string();
    // One character more than measured, because snprintf also writes a terminator; the resize
    // below drops it again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    snprintf(&text[0], text.size(), "%.2f", value);
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace

std::string TriggerThresholdKey(int gate)
{
    return "TriggerGate" + std::to_string(gate) + "Threshold";
}

std::string HoldThresholdKey(int gate)
{
    return "HoldGate" + std::to_string(gate) + "Threshold";
}

void LoadParamKeys(const XMLNode& element, tagRadarParam* param)
{
    if (element.IsEmpty() || !param)
        return;
    element.ReadAttributeValue("GateMax", &param->GateMax, VALUE_TYPE_UINT32);
    element.ReadAttributeValue("ObjectDisappearDelayTime", &param->ObjectDisappearDelayTime, VALUE_TYPE_UINT32);
    element.ReadAttributeValue("TakeEffectFrameCount", &param->TakeEffectFrameCount, VALUE_TYPE_UINT32);
    element.ReadAttributeValue("LoseEffectFrameCount", &param->LoseEffectFrameCount, VALUE_TYPE_UINT32);
    for (int i = 0; i < RADAR_GATE_COUNT; ++i) {
        element.ReadAttributeValue(TriggerThresholdKey(i).c_str(), &param->TriggerGateThreshold[i], VALUE_TYPE_DOUBLE);
        element.ReadAttributeValue(HoldThresholdKey(i).c_str(), &param->HoldGateThreshold[i], VALUE_TYPE_DOUBLE);
    }
}

void SaveParamKeys(XMLNode& element, const tagRadarParam* param)
{
    if (element.IsEmpty() || !param)
        return;
    // The unsigned fields go out zero-extended to the 64-bit "%lld".
    element.SetAttributeInt("GateMax", static_cast<long long>(param->GateMax));
    element.SetAttributeInt("ObjectDisappearDelayTime", static_cast<long long>(param->ObjectDisappearDelayTime));
    // Two loops, unlike the single one in loading: a joint loop would interleave trigger and hold
    // keys in a new element.
    for (int i = 0; i < RADAR_GATE_COUNT; ++i)
        element.SetAttributeString(TriggerThresholdKey(i).c_str(),
                                   FormatThreshold(param->TriggerGateThreshold[i]).c_str());
    for (int i = 0; i < RADAR_GATE_COUNT; ++i)
        element.SetAttributeString(HoldThresholdKey(i).c_str(), FormatThreshold(param->HoldGateThreshold[i]).c_str());
}
