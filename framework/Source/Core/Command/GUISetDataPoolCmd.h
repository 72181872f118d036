#ifndef GUI_SET_DATA_POOL_CMD_H
#define GUI_SET_DATA_POOL_CMD_H

#include "GUICommand.h"
#include "GUIStreamingTypes.h"
#include "GUIValue.h"

/// Writes a value into one cell of a data-pool entry; the data pool then
/// notifies the entry's observers.
///
/// Stream form (version 2): the value as its type and its text. A text that
/// does not convert to the type (say "abc" for ZOV_INT) gives the value
/// conversion's result (0) and is logged. Version 1 files hold the value in
/// its own stream form.
class CGUISetDataPoolCmd : public CGUICommand
{
public:
    static constexpr unsigned int SETDATAPOOL_COMMAND_CLASSVERSION = 2;
    static constexpr const char* XMLTAG_DATAPOOLID = "DataPoolID";
    static constexpr const char* XMLTAG_X = "X";
    static constexpr const char* XMLTAG_Y = "Y";
    static constexpr const char* XMLTAG_PROPERTYTYPE = "PropertyType";
    static constexpr const char* XMLTAG_PROPERTYVALUE = "PropertyValue";

    CGUISetDataPoolCmd();
    CGUISetDataPoolCmd(const DataPoolResource_t& eDataPoolID, const CGUIValue& kValue, const unsigned int& uiX,
                       const unsigned int& uiY);

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// CGUIDataPool::Set with a copy of the value; an unknown ID is ignored
    /// by the data pool.
    virtual void Do();

    DataPoolResource_t GetDataPoolID() const { return m_eDataPoolID; }
    const CGUIValue& GetValue() const { return m_kValue; }
    unsigned int GetX() const { return m_uiX; }
    unsigned int GetY() const { return m_uiY; }

private:
    /// The value of type iType from its text, as version 2 stores it.
    static CGUIValue ValueFromText(const Zov_String& kText, int iType);

    DataPoolResource_t m_eDataPoolID;
    CGUIValue m_kValue;
    unsigned int m_uiX;
    unsigned int m_uiY;
};

#endif // GUI_SET_DATA_POOL_CMD_H
