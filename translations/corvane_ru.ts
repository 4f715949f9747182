<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>Usage: corvane [OPTION]... [FILE]...
Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.
The FILEs are added to the photo list at start, in the order given.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --             end of options: the names after it are files, even if they
                 begin with a dash
</source>
        <translation>Использование: corvane [ПАРАМЕТР]... [ФАЙЛ]...
Печать фотографий (файлов JPEG и точечных рисунков Windows) с помощью
пошагового мастера.
ФАЙЛЫ добавляются в список фотографий при запуске в указанном порядке.

  -h, --help     показать эту справку и выйти
  -v, --version  показать версию и выйти
  --             конец параметров: следующие за ним имена считаются файлами,
                 даже если они начинаются с дефиса
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>По команде «corvane --help» можно получить дополнительную информацию.</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Команда Corvane</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>Участники</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2, %3 x %4 пикселей</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 пикс.</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 пикс. на дюйм</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1″ = около %2 см</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Индекс списка вне допустимого диапазона (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удаётся открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>Это %1, а не файл</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>именованный канал</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>специальный файл</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Недопустимый точечный рисунок</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>Ошибка JPEG № %1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>В файле JPEG слишком много сканов (больше %1)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>Недостаточно памяти для точечного рисунка размером %1 x %2 пикселей</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>Недопустимый формат пикселей: %1 бит на пиксель</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>Недопустимый индекс ImageList</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>В настоящее время не выбран принтер по умолчанию</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Выбранный принтер не поддерживает эту операцию</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Выбран недопустимый принтер</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Идёт печать</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Индекс принтера вне допустимого диапазона</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>Не удаётся создать файл очереди печати для задания: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>Не удаётся записать файл очереди печати для задания: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>файл остался неполным</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>&amp;В начало</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>В &amp;конец</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Назад</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Далее &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Готово</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Свойства принтера</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Бумага</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Размер:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Слева:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Сверху:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Справа:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Снизу:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ориентация</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Книжная</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Альбомная</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>Параметры принтера</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Принтер</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>&amp;Свойства...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Имя:</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Копии:</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Настройка печати</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>Устранить конфликты</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Особый размер</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Ширина:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Высота:</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>Конфликтует с другими параметрами</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>Принтер не может использовать эти параметры вместе: %1.</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Единицы:</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Файл %1</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Имя файла:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Типы файлов:</translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation>Авторы:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>Контакты:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>Написать письмо авторам</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>Открыть веб-сайт авторов</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>Если вам нравится эта бесплатная программа, сделайте небольшое пожертвование автору...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>Открыть страницу пожертвований</translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation>Выйти из программы?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>Фотография для печати,</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> пикс.</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Добро пожаловать в Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>Теперь вы сможете полностью управлять печатью фотографий.</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>Пожалуйста, нажмите кнопку «Далее»...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>Откройте изображения</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>Откройте одно или несколько изображений для печати...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Добавить...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Удалить выбранные</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>Ход добавления фотографий</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>Фотографии для печати</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>Имя файла, размер в пикселях и параметры каждой фотографии</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>Просмотр фотографии, фотография не выбрана</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>Дублировать фото...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>Дублирование фотографии</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>Здесь вы можете дублировать фотографию</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>Количество фото (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>Количество фото (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>Отступ между фото (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>пикселей</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>Отступ между фото (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>в пикселях</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Дублировать</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>Просмотр листа копий, пустой</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>Тип печати</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>Выберите, как следует напечатать изображение</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>Изображение:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Изображение</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>Тип печати:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>Макс. размер (центр)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>Растянуть на лист</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>Свой размер</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>Печатает фотографию максимального размера на странице без растягивания. Это наиболее часто используемый вариант.</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>Печатает фотографию, растянутую на всю страницу. Обратите внимание на параметр Книжная\Альбомная...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>Позволяет задать ТОЧНЫЕ размеры фотографии. Это лучший выбор, если вы точно знаете размер изображения.</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Параметры печати</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>Выберите окончательные параметры печати.</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>Параметры принтера </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>Сведения о бумаге </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>Об изображении</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>Имя принтера:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>Имя принтера</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>Ориентация:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Книжная</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Альбомная</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>Другое:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>Центрировать</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>Свой размер</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>дюйм</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>см</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Выс.:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>Единица ширины</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>Единица высоты</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>Примечание: эти параметры можно также задать в окне настройки принтера...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>Размеры страницы:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>Высота:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>Настройка...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Печать...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>Фотография для печати, пока нет</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О Corvane...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Поддержать...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>Точечные рисунки и JPEG</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>Иллюстрация: %1</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>Отмена дублирования</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>Фотография для дублирования,</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>Лист копий</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>Копий: %1 x %2, промежутки в пикселях: %3 и %4</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>Дублировано</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>Напечатать изображение с этими параметрами?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>Шир.:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>Добавление фотографий: %1 из %2</translation>
    </message>
</context>
</TS>
