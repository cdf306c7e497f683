#pragma once

class Bakery;

/// The kinds of content, each of which queues its jobs with the bakery.
namespace Stages {

/// Templates, data, terms, shaders and PNG textures as they are, and the Debian fonts that fonts.json lists.
void Copy(Bakery& bakery);

/// art/**.svg to sprites on atlas pages.
void Art(Bakery& bakery);

/// The recipes in sound/ to clips and cues.
void Sound(Bakery& bakery);

/// The scores in music/ to a clip for each chunk of each level.
void Music(Bakery& bakery);

/// The animated drawings in video/ to Theora, with their sound.
void Video(Bakery& bakery);

}  // namespace Stages
