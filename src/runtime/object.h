// Engine objects: start-up resources and the per-frame draw-list entries.
#pragma once

void objLoadResources();
void objCreateTextures();
void objCreateCacheBuffers();
void objDrawPrepare();
void objUpdateModelLists();
void objDrawShadows();
void objDrawScene();
