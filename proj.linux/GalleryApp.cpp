/*
 * Builds the catalogue from the sheets, hands it to the scene and runs that scene, with the
 * director's animation stopped while the program is in the background.
 */
#include "GalleryApp.h"

#include <cstdio>
#include <iterator>

#include "GalleryCatalogue.h"
#include "GalleryScene.h"
#include "engine/core/Director.h"

bool GalleryApp::applicationDidFinishLaunching() {
    qz::Director* director = qz::Director::getInstance();
    // The gallery scene places its nodes in these 720 by 1200 points, so both must change
    // together.
    director->setDesignResolutionSize(720, 1200, qz::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.f / 60.f);
    GalleryScene* scene =
        GalleryScene::create(GalleryCatalogue::build({std::begin(SHEETS), std::end(SHEETS)}));
    if (scene == nullptr) {
        std::fprintf(stderr, "quenzel --gallery: nothing to show\n");
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void GalleryApp::applicationDidEnterBackground() {
    qz::Director::getInstance()->stopAnimation();
}

void GalleryApp::applicationWillEnterForeground() {
    qz::Director::getInstance()->startAnimation();
}
