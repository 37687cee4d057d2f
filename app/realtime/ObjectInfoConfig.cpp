// The realtime page's element "ObjectInfo" of the configuration.
#include "ObjectInfoDlg.h"

#include "AppConfig.h"
#include "ValueConvert.h"
#include "XMLNode.h"

#include <cstring>

namespace {

// Gives an empty node when there is no configuration. Otherwise the element is created if absent,
// so even loading can add "ObjectInfo" to the document.
XMLNode ObjectInfoNode()
{
    XMLNode appConfig = GetAppConfigNode();
    return appConfig.IsEmpty() ? XMLNode() : appConfig.GetOrAppendChild("ObjectInfo");
}

} // namespace

// Without a configuration the members keep the values they had, at first the constructor's
// defaults.
void CObjectInfoDlg::LoadConfig()
{
    XMLNode node = ObjectInfoNode();
    if (node.IsEmpty())
        return;
    // The call receives only an address and a type tag, so the tag has to match the member's type:
    // a wrong one could write the wrong number of bytes.
    node.ReadAttributeValue("EnergyWaveWnd_ActiveColor", &m_EnergyActiveColor, VALUE_TYPE_UINT32);
    node.ReadAttributeValue("EnergyWaveWnd_InactiveColor", &m_EnergyInactiveColor, VALUE_TYPE_UINT32);
    node.ReadAttributeValue("EnergyWaveWnd_ValueAutoScale", &m_bEnergyAutoScale, VALUE_TYPE_FLAG);
    node.ReadAttributeValue("EnergyWaveWnd_ValueDisplayMax", &m_nEnergyDisplayMax, VALUE_TYPE_INT32);
    node.ReadAttributeValue("EnergyWaveWnd_WaveLineWidth", &m_nEnergyLineWidth, VALUE_TYPE_INT32);
    node.ReadAttributeValue("DistanceWaveWnd_ActiveColor", &m_DistanceActiveColor, VALUE_TYPE_UINT32);
    node.ReadAttributeValue("DistanceWaveWnd_InactiveColor", &m_DistanceInactiveColor, VALUE_TYPE_UINT32);
    node.ReadAttributeValue("DistanceWaveWnd_WaveLineWidth", &m_nDistanceLineWidth, VALUE_TYPE_INT32);
    node.ReadAttributeValue("TriggerSensingScale", &m_dTriggerSensingScale, VALUE_TYPE_DOUBLE);
    node.ReadAttributeValue("HoldSensingScale", &m_dHoldSensingScale, VALUE_TYPE_DOUBLE);
}

// Uses the same attribute names as LoadConfig; a name changed on one side only would lose the
// setting at the next start. Colours are written in hex, the other integers through
// SetAttributeInt.
void CObjectInfoDlg::SaveConfig()
{
    XMLNode node = ObjectInfoNode();
    if (!node.IsEmpty()) {
        node.SetAttributeHex("EnergyWaveWnd_ActiveColor", m_EnergyActiveColor);
        node.SetAttributeHex("EnergyWaveWnd_InactiveColor", m_EnergyInactiveColor);
        node.SetAttributeInt("EnergyWaveWnd_ValueAutoScale", m_bEnergyAutoScale);
        node.SetAttributeInt("EnergyWaveWnd_ValueDisplayMax", m_nEnergyDisplayMax);
        node.SetAttributeInt("EnergyWaveWnd_WaveLineWidth", m_nEnergyLineWidth);
        node.SetAttributeHex("DistanceWaveWnd_ActiveColor", m_DistanceActiveColor);
        node.SetAttributeHex("DistanceWaveWnd_InactiveColor", m_DistanceInactiveColor);
        node.SetAttributeInt("DistanceWaveWnd_WaveLineWidth", m_nDistanceLineWidth);
        node.SetAttributeDouble("TriggerSensingScale", m_dTriggerSensingScale);
        node.SetAttributeDouble("HoldSensingScale", m_dHoldSensingScale);
    }
    // Stands outside the check, so the save is requested even when this page has no node to write
    // to.
    SaveAppConfig();
}
