/*
 * Stores a data-pool cell, a comparison, a value and one command. On each data-pool notification
 * it reads the cell, converts the reading to the stored value's type and queues the command when
 * the comparison holds. ExecuteCommand runs that check through Holds and Queue. ReadFromStream and
 * WriteToStream carry the same fields in the same order, with the value as its type number
 * followed by its text.
 */
#include "GUIConditionalBehaviour.h"

#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

namespace
{
/// The data pool's dummy entry: no entry at all.
const int ciNoDataPoolEntry = 0;
/// Stored for operations beyond one byte, so that none is cut to a valid one.
const unsigned char cubNeverOperation = 0xFF;
} // namespace

CGUIConditionalBehaviour::CGUIConditionalBehaviour()
    : m_eDataPoolID(static_cast<DataPoolResource_t>(ciNoDataPoolEntry)),
      m_uiX(0),
      m_uiY(0),
      m_eOperation(OP_EQUAL),
      m_kValue(),
      m_pkCommand()
{
    SetXMLTag("GUIConditionalBehaviour");
}

CGUIConditionalBehaviour::~CGUIConditionalBehaviour()
{
}

void CGUIConditionalBehaviour::SetIndex(const unsigned int& uiX, const unsigned int& uiY)
{
    m_uiX = uiX;
    m_uiY = uiY;
}

void CGUIConditionalBehaviour::GetIndex(unsigned int& uiX, unsigned int& uiY) const
{
    uiX = m_uiX;
    uiY = m_uiY;
}

// The non-strict comparisons are built by negating < and >, so only the <, >, == and != operators
// of CGUIValue are used. For example, OP_LESS_EQUAL with a stored 5 holds for a current 5, because
// 5 > 5 is false.
bool CGUIConditionalBehaviour::Holds(const CGUIValue& kCurrent) const
{
    switch (m_eOperation)
    {
    case OP_LESS:
        return kCurrent < m_kValue;
    case OP_LESS_EQUAL:
        return !(kCurrent > m_kValue);
    case OP_EQUAL:
        return kCurrent == m_kValue;
    case OP_NOT_EQUAL:
        return kCurrent != m_kValue;
    case OP_GREATER_EQUAL:
        return !(kCurrent < m_kValue);
    case OP_GREATER:
        return kCurrent > m_kValue;
    default:
        return false;
    }
}

void CGUIConditionalBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    // Every event type other than BT_ONDATAPOOL returns here, as does an unset data-pool ID.
    if (eFromBehaviour != BT_ONDATAPOOL || static_cast<int>(m_eDataPoolID) == ciNoDataPoolEntry)
    {
        return;
    }
    CGUIValue kCurrent;
    CGUIDataPool::Get(m_eDataPoolID, kCurrent, m_uiX, m_uiY);
    // The conversion makes the comparison happen in the stored value's type, whatever type the
    // cell itself has.
    kCurrent.ConvertTo(m_kValue.GetType());
    if (Holds(kCurrent))
    {
        Queue(m_pkCommand);
    }
}

void CGUIConditionalBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_CONDITIONAL_BEHAVIOUR_CLASS_VERSION, 0);
    const DataPoolResource_t eDataPoolID = rkReader.ReadDataPoolID("DataPoolID");
    const unsigned int uiX = rkReader.ReadUInt("X");
    const unsigned int uiY = rkReader.ReadUInt("Y");
    const int iOperation = rkReader.ReadInt("Operation");
    const int iType = rkReader.ReadInt("PropertyType");
    CGUIValue kValue(rkReader.ReadString("PropertyValue"), CGUIValue::ZOV_STRING);
    // The type is range-checked before the one-byte cast, so 256 is refused instead of becoming
    // type 0. ConvertTo is reached only for types 0 to 255.
    const bool bConverted =
        iType >= 0 && iType <= 0xFF && kValue.ConvertTo(static_cast<CGUIValue::GUIValue_t>(iType));
    if (!bConverted)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIConditionalBehaviour::ReadFromStream: Value type ") +
                                      Zov_String(iType) + " cannot be read. The value is kept as text.\n");
    }
    CGUICommandPtr pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();

    // The members change only here, after every read and the command load have returned.
    m_eDataPoolID = eDataPoolID;
    m_uiX = uiX;
    m_uiY = uiY;
    // Operations outside 0 to 255 are stored as 0xFF, which Holds answers with false through its
    // default case. Without this, 300 would be cut to 44. Values from 6 to 255 are kept as they
    // are and likewise never hold.
    m_eOperation = static_cast<Operation_t>(iOperation >= 0 && iOperation <= 0xFF ? iOperation : cubNeverOperation);
    m_kValue = kValue;
    m_pkCommand = pkCommand;
}

void CGUIConditionalBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CONDITIONAL,
                         GUI_CONDITIONAL_BEHAVIOUR_CLASS_VERSION);
    rkWriter.WriteDataPoolID(m_eDataPoolID, "DataPoolID");
    rkWriter.WriteUInt(m_uiX, "X");
    rkWriter.WriteUInt(m_uiY, "Y");
    // The field order matches ReadFromStream; the operation and the type are widened to int for
    // the stream.
    rkWriter.WriteInt(static_cast<int>(m_eOperation), "Operation");
    rkWriter.WriteInt(static_cast<int>(m_kValue.GetType()), "PropertyType");
    rkWriter.WriteString(m_kValue.ToString(), "PropertyValue");
    rkWriter.WriteCommandToFile(m_pkCommand);
    WriteStreamingFooter(bWriteClassID);
}
