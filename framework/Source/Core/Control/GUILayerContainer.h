#ifndef GUI_LAYER_CONTAINER_H
#define GUI_LAYER_CONTAINER_H

#include "GUICompositeObject.h"

/// A composite whose children draw into a display layer of their own.
///
/// The container names a layer of the display environment by its ID and
/// registers itself as that layer's object. While it draws, the layer is the
/// wrapper's target and the rendering offset maps the container's top left
/// corner to the layer's origin; afterwards the previous layer and offset
/// come back, also when a child throws. The container tells the environment
/// which part of the layer is visible (all of it, or with clipping only the
/// part inside every ancestor) and shows or hides the layer with itself.
/// Without a layer of its own, a container marked as holding user content
/// draws a grey placeholder crossed by a red line.
class CGUILayerContainer : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUILAYERCONTAINER_CLASS_VERSION = 3;
    static constexpr unsigned int GUILAYERCONTAINER_CLASS_MIN_VERSION = 0;
    static constexpr const char* XMLTAG_LAYERCONTAINER = "GUILayerContainer";

    /// Layer 0, no user content, no clipping.
    CGUILayerContainer();
    CGUILayerContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const ObjectHandle_t& eID);
    CGUILayerContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// Hides the layer and releases it.
    virtual ~CGUILayerContainer();

    /// Applies the layer ID read and hides the layer until the next drawing.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Makes the layer the target (see the class comment); the placeholder
    /// when there is no layer and the content is the application's.
    virtual bool DoDraw() override;
    /// Brings back the layer and the rendering offset of before DoDraw.
    virtual bool DoPostDraw() override;
    virtual void HandleDraw(const CGUIRect& kClipRect) override;
    /// The object's invisibility; the layer is shown or hidden with it.
    virtual void SetInvisible(const bool& bInvisible) override;
    using CGUICompositeObject::SetInvisible;

    /// Releases the old layer (without hiding it) and takes the new one.
    void SetLayerID(const unsigned int& uiLayerID);
    unsigned int GetLayerID() const { return m_uiLayerID; }
    void SetUserContent(const bool& bUserContent) { m_bUserContent = bUserContent; }
    bool GetUserContent() const { return m_bUserContent; }
    void SetApplyClipping(const bool& bApplyClipping) { m_bApplyClipping = bApplyClipping; }
    bool GetApplyClipping() const { return m_bApplyClipping; }
    /// Whether the container holds a layer of its own: the environment is a
    /// real one, knows the ID as a layer other than the main layer and
    /// accepted this container as the layer's object.
    bool IsLayerActive() const { return m_bLayerActive; }

private:
    CGUILayerContainer(const CGUILayerContainer&);
    CGUILayerContainer& operator=(const CGUILayerContainer&);

    void Init();
    /// Registers with the layer and works out m_bLayerActive again.
    void CheckLayerID();
    /// Unregisters, when this container is the layer's registered object.
    void ReleaseLayer();
    /// The layer and offset of before DoDraw, when DoDraw changed them.
    void RestoreTarget();

    bool m_bLayerActive;
    unsigned int m_uiLayerID;
    bool m_bUserContent;
    bool m_bApplyClipping;
    float m_vRenderingXPos;
    float m_vRenderingYPos;
    unsigned int m_uiCurrentActiveLayer;
    /// DoDraw changed the target; DoPostDraw (or an exception) restores it.
    bool m_bRestorePending;
};

#endif // GUI_LAYER_CONTAINER_H
