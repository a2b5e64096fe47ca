/* The floor of the start-up figure: the least a program can do that shows
 * what the game's first frame shows in kind. It opens a window of the size
 * the game picks, decodes the game's 720 x 1280 background, draws it with
 * one Chinese label in the system's CJK face through SDL_ttf, presents the
 * frame and quits, with the renderer the game would take on this machine.
 * With BENCH_IDLE set it stays on screen until it is closed.
 *
 *   floor FONT_FILE BACKGROUND_PNG [FACE_INDEX]
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: floor FONT_FILE BACKGROUND_PNG [FACE_INDEX]\n");
        return 2;
    }
    const int idle = getenv("BENCH_IDLE") != NULL;
    /* The same renderer choice as the game: software unless a render node or
     * an explicit driver says otherwise. */
    const char* asked = getenv("SDL_RENDER_DRIVER");
    const int software = !(asked && *asked) && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == NULL &&
                         getenv("BENCH_FLOOR_ACCELERATED") == NULL;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable = {0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = (SDL_Rect){0, 0, 720, 1280};
    int h = usable.h * 9 / 10;
    if (h > 960) h = 960;
    const int w = h * 9 / 16;
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = NULL;
    if (!software) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* bg = win && r ? IMG_LoadTexture(r, argv[2]) : NULL;
    /* The face the game opens: the Simplified Chinese one of the collection. */
    TTF_Font* font = TTF_OpenFontIndex(argv[1], 40, argc == 4 ? atol(argv[3]) : 0);
    if (!win || !r || !bg || !font) {
        fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "开始游戏", white);
    SDL_Texture* label = s ? SDL_CreateTextureFromSurface(r, s) : NULL;
    if (!label) {
        fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect at = {(w - s->w) / 2, h * 3 / 4, s->w, s->h};
    SDL_RenderCopy(r, bg, NULL, NULL);
    SDL_RenderCopy(r, label, NULL, &at);
    SDL_RenderPresent(r);
    SDL_Event e;
    while (idle && SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    SDL_FreeSurface(s);
    SDL_DestroyTexture(label);
    SDL_DestroyTexture(bg);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
