#pragma once
// The parameter keys of one element: "ParamSetting" in the configuration
// document and "RadarParam" in parameter files carry the same attributes.
#include "RadarParam.h"
#include "XMLNode.h"

#include <string>

// "TriggerGate<i>Threshold" / "HoldGate<i>Threshold", i in decimal.
std::string TriggerThresholdKey(int gate);
std::string HoldThresholdKey(int gate);

// Reads GateMax, ObjectDisappearDelayTime, TakeEffectFrameCount,
// LoseEffectFrameCount and the 16 trigger / hold thresholds (gate by gate).
// A field changes only when its attribute exists and its text converts;
// values are not checked against the page's limits. An empty handle changes
// nothing.
void LoadParamKeys(const XMLNode& element, tagRadarParam* param);

// Writes GateMax and ObjectDisappearDelayTime ("%lld"), the 16 trigger and
// then the 16 hold thresholds ("%.2f"). An attribute that is missing is
// appended, so a new element lists them in this order; an existing one keeps
// its own order and its other attributes. The frame counts are never written.
void SaveParamKeys(XMLNode& element, const tagRadarParam* param);
