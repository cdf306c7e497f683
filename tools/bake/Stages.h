#pragma once

class Bakery;

/// The kinds of content, each of which queues its jobs with the bakery.
namespace Stages {

/// Templates, data, terms, shaders and PNG textures as they are, and the Debian fonts that fonts.json lists.
void Copy(Bakery& bakery);

/// art/**.svg to sprites on atlas pages.
void Art(Bakery& bakery);

}  // namespace Stages
